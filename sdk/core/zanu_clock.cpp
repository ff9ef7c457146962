/*
 * Time stamps come from the system clock unless a pinned value replaces it; seconds are derived
 * from milliseconds, so a pin moves both.
 */
#include "sdk/core/zanu_clock.h"

#include <atomic>
#include <chrono>

namespace zanu {
namespace {
std::atomic<bool> g_fixed{false};
std::atomic<std::int64_t> g_fixedMs{0};
} // namespace

std::int64_t ZanuClock::GetUnixTimeStampMiliSeconds() {
    if (g_fixed) return g_fixedMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The division drops the fraction: 1999 ms gives 1.
int ZanuClock::GetUnixTimeStampSeconds() { return static_cast<int>(GetUnixTimeStampMiliSeconds() / 1000); }

void ZanuClock::SetFixedMilliseconds(std::optional<std::int64_t> ms) {
    g_fixedMs = ms.value_or(0);
    g_fixed = ms.has_value();
}

} // namespace zanu
