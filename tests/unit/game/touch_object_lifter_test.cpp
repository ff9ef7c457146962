#include <cmath>
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/world.h"
#include "game/input/touch_object.h"
#include "game/input/touch_object_events.h"
#include "game/input/touch_object_lifter.h"

using namespace game;

namespace {
struct LifterReceiver : eng::Component, ITouchObject_Lifter {
    eng::Vec3 total;
    int calls = 0;
    void OnTouch_LifterUpdate(TouchObject&, eng::Vec3 shift) override {
        total += shift;
        ++calls;
        EXPECT_EQ(shift.z, 0.0f);
    }
};

class LifterTest : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::Node* object = world.createNode("tool");
    eng::Node* container = object->createChild("container");
    TouchObject_Lifter* lifter = nullptr;
    TouchObject* touch = nullptr;
    LifterReceiver* receiver = nullptr;

    void SetUp() override {
        container->setLocalPosition({0.1f, 0, 0.5f});
        lifter = object->add<TouchObject_Lifter>();
        lifter->transformContainer = eng::Ref<eng::Node>(container);
        receiver = world.createNode("receiver")->add<LifterReceiver>();
        touch = object->add<TouchObject>();
        touch->script_Lifter = eng::Ref<TouchObject_Lifter>(lifter);
        touch->objectEventReceiver = eng::Ref<eng::Node>(&receiver->node());
        touch->Init();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
    }
};
} // namespace

TEST_F(LifterTest, DownMovesTheContainerAtItsSpeedAndUpHandsBackTheOffset) {
    lifter->tapPostionShift = {0, 0.2f};
    // the container's own space: 0.5 right of it, plus the shift and the start position
    lifter->OnTouch_Down({0.6f, 0, 0});
    // distance from (0.1, 0) to (0.6, 0.2) is about 0.539: 1.077 s at 0.5 units per second
    const float duration = std::sqrt(0.5f * 0.5f + 0.2f * 0.2f) / 0.5f;
    frames(16); // a quarter of the way in time: the sine curve has gone only 15 % of the way
    const float t = 16 / 60.0f / duration;
    EXPECT_NEAR(container->localPosition().x, 0.1f + 0.5f * (1 - std::cos(eng::kPi * t)) / 2, 0.01f);
    frames(16);
    EXPECT_NEAR(container->localPosition().x, 0.35f, 0.02f); // sine in-out is half way at half time
    EXPECT_EQ(container->localPosition().z, 0.5f);            // z is kept while moving
    frames(40);
    EXPECT_NEAR(container->localPosition().x, 0.6f, 1e-5f);
    EXPECT_NEAR(container->localPosition().y, 0.2f, 1e-5f);
    // every step's shift reached the event receiver; together they are the whole move
    EXPECT_GT(receiver->calls, 30);
    EXPECT_NEAR(receiver->total.x, 0.5f, 1e-4f);
    EXPECT_NEAR(receiver->total.y, 0.2f, 1e-4f);

    const eng::Vec3 offset = lifter->OnTouch_Up();
    EXPECT_NEAR(offset.x, 0.5f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.2f, 1e-5f);
    EXPECT_EQ(offset.z, 0.0f);
    EXPECT_EQ(container->localPosition(), eng::Vec3(0.1f, 0, 0.5f)); // back at the start at once
}

TEST_F(LifterTest, StartIsTakenOnceAndAZeroTimeMoveIsImmediate) {
    lifter->MoveTo({0.3f, 0.3f}, 0);
    EXPECT_EQ(container->localPosition(), eng::Vec3(0.3f, 0.3f, 0)); // at once, z 0
    lifter->MoveTo({0.0f, 0.0f}, 0.5f);
    frames(10);
    lifter->OnTouch_Down({2, 2, 0}); // a new move replaces the running one
    frames(300);
    const eng::Vec3 offset = lifter->OnTouch_Up();
    EXPECT_EQ(container->localPosition(), eng::Vec3(0.1f, 0, 0.5f)); // the first start, not a later one
    EXPECT_GT(offset.x, 1.0f);
}
