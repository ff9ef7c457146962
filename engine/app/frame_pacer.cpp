#include "engine/app/frame_pacer.h"

#include <thread>

namespace eng {

void FramePacer::configure(double fps, bool vsync) {
    if (!(fps > 0)) fps = 60;
    const double seconds = (vsync ? 0.9 : 1.0) / fps;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

FramePacer::Clock::time_point FramePacer::nextStart(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        slot_ = now;
        return slot_;
    }
    slot_ += period_;
    // Late by a little (a sleep that woke late): keep the grid. Late by more: start afresh.
    if (now > slot_ + period_ / 4) slot_ = now;
    return slot_;
}

void FramePacer::wait() { std::this_thread::sleep_until(nextStart(Clock::now())); }

} // namespace eng
