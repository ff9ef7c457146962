#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/frame_pacer.h"

using eng::FramePacer;
using namespace std::chrono_literals;

namespace {

FramePacer::Clock::time_point at(double ms) {
    return FramePacer::Clock::time_point{} + std::chrono::duration_cast<FramePacer::Clock::duration>(
                                                 std::chrono::duration<double, std::milli>(ms));
}

double periodMs(const FramePacer& pacer) { return std::chrono::duration<double, std::milli>(pacer.period()).count(); }

double ms(FramePacer::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - FramePacer::Clock::time_point{}).count();
}

} // namespace

TEST(FramePacer, FramesStartOnASteadyGridThatSmallDelaysDoNotShift) {
    FramePacer pacer;
    pacer.configure(60, false);
    EXPECT_NEAR(ms(pacer.nextStart(at(1000))), 1000, 1e-3);  // the first frame starts at once
    // The loop is ready early (it sleeps to the slot) or a little late (a sleep that woke late,
    // a frame slightly over budget): the slots stay 1/60 s apart, with no drift.
    const double offsets[] = {-8, -0.5, 0.3, 2, 4, -12};
    for (int frame = 1; frame <= 120; ++frame) {
        const double slot = 1000 + frame * 1000.0 / 60;
        EXPECT_NEAR(ms(pacer.nextStart(at(slot + offsets[frame % 6]))), slot, 1e-3) << frame;
    }
}

TEST(FramePacer, AMissedSlotStartsAtOnceAndTheNextFrameWaitsAWholePeriod) {
    FramePacer pacer;
    pacer.configure(60, false);
    pacer.nextStart(at(0));
    // The first frame took 50 ms: three slots went by.
    EXPECT_NEAR(ms(pacer.nextStart(at(50))), 50, 1e-3);
    // The frames after it are quick: no burst to catch up, one period apart.
    EXPECT_NEAR(ms(pacer.nextStart(at(52))), 50 + 1000.0 / 60, 1e-3);
    EXPECT_NEAR(ms(pacer.nextStart(at(70))), 50 + 2000.0 / 60, 1e-3);
}

TEST(FramePacer, RateFallsBackTo60AndVsyncLeavesASaferShorterGrid) {
    FramePacer pacer;
    pacer.configure(0, false);
    EXPECT_NEAR(periodMs(pacer), 1000.0 / 60, 1e-3);
    pacer.configure(30, false);
    EXPECT_NEAR(periodMs(pacer), 1000.0 / 30, 1e-3);
    // With vsync the display paces; the grid only stops a vsync that does not wait from spinning.
    pacer.configure(60, true);
    const double period = periodMs(pacer);
    EXPECT_LT(period, 1000.0 / 60);
    EXPECT_GT(period, 1000.0 / 60 * 0.8);
}
