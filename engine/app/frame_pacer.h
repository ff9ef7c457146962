#pragma once
// When the next frame of a window may start. Frames start on a steady grid of slots 1/fps
// apart, and the loop sleeps until the slot (it never spins). A frame that misses its slot by
// more than a quarter period starts at once and the grid starts afresh from there, so a slow
// frame is never followed by a burst of catch-up frames. Where the renderer waits for the
// display's refresh itself (vsync), the grid is a safety net 10 % shorter than the refresh, so
// it never holds a frame back but still keeps a driver whose vsync does not wait from running
// flat out.
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `fps`: the frames a second asked for (0 or less: 60). `vsync`: presenting waits for the
    /// display's refresh.
    void configure(double fps, bool vsync);
    /// The time the next frame may start, for a frame loop that is ready at `now`.
    Clock::time_point nextStart(Clock::time_point now);
    /// Sleeps until nextStart(Clock::now()).
    void wait();

    Clock::duration period() const { return period_; }

private:
    Clock::duration period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point slot_{};
    bool started_ = false;
};

} // namespace eng
