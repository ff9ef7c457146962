#pragma once
// A fresh World and frame loop stepping fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/world.h"

namespace eng::test {

class WorldTest : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    void frames(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) loop.step(dt);
    }
};

} // namespace eng::test
