#pragma once
// Actions posted from any thread, run on the main thread in posting order
// when the frame drains them.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThread {
public:
    /// Safe from any thread.
    static void post(std::function<void()> action);
    /// Runs every action posted so far (actions they post run next drain).
    /// Returns how many ran.
    static std::size_t drain();
    static std::size_t pending();
    static void clear();
};

} // namespace eng
