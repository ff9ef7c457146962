#pragma once
// Wall-clock time stamps of the SDK (seconds and milliseconds since
// 1970-01-01 00:00 UTC). Tests may pin the clock.
#include <cstdint>
#include <optional>

namespace zanu {

class ZanuClock {
public:
    static int GetUnixTimeStampSeconds();
    static std::int64_t GetUnixTimeStampMiliSeconds();
    /// Pins "now" to the given milliseconds; nullopt goes back to the system clock.
    static void SetFixedMilliseconds(std::optional<std::int64_t> ms);
};

} // namespace zanu
