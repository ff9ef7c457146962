/*
 * Checks easing curves as pure functions, then tweens that the world advances frame by frame. A
 * tween is configured by chained setters right after creation and moves only when frames are
 * stepped. Durations are picked to be whole numbers of 1/60 s frames, so that tests can look just
 * before and exactly at the end.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "tests/unit/core/world_fixture.h"

using namespace eng;
using eng::test::WorldTest;

TEST(Easing, EveryCurveEndsExactly) {
    // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ease(e, 0), 0.0f) << i;
        EXPECT_EQ(ease(e, 1), e == Ease::Punch ? 0.0f : 1.0f) << i;
        // Compared exactly on purpose: start + (end - start) * 1 can round away from the end value
        // in float, and a tween must land on its target. Punch ends where it began.
        EXPECT_EQ(easeBetween(e, 0.1f, 0.7f, 1), e == Ease::Punch ? 0.1f : 0.7f) << i;
        EXPECT_EQ(easeBetween(e, 0.1f, 0.7f, 0), 0.1f) << i;
    }
    EXPECT_NEAR(ease(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(ease(Ease::OutBack, 0.8f), 1.0f); // overshoots
    EXPECT_NE(ease(Ease::Punch, 0.1f), 0.0f);
}

TEST(Easing, ReferenceValuesOfTheOvershootingCurves) {
    const struct {
        Ease ease;
        float t, value;
    } table[] = {
        {Ease::InBack, 0.5f, -0.0877f},     {Ease::OutBack, 0.5f, 1.0877f},
        {Ease::InOutBack, 0.25f, -0.0997f}, {Ease::InOutBack, 0.65f, 1.0192f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.7656f},   {Ease::InOutBounce, 0.25f, 0.1172f},
    };
    // Several rows mirror each other: OutBack at 0.5 is 1 - (-0.0877) = 1.0877, and InOutBounce at
    // 0.25 is (1 - 0.7656) / 2 = 0.1172.
    for (const auto& row : table)
        EXPECT_NEAR(ease(row.ease, row.t), row.value, 1e-4f) << static_cast<int>(row.ease) << " at " << row.t;
}

class TweenTest : public WorldTest {
protected:
    Node* node = world.createNode("n");
};

TEST_F(TweenTest, MoveByTimeWithDelayCompletesOnce) {
    int completes = 0, starts = 0;
    tween::moveLocal(node, {1, 2, 0}, 0.5f).setDelay(0.25f).setOnStart([&] { ++starts; }).setOnComplete([&] {
        ++completes;
    });
    // 15 frames use up the 0.25 s delay: the start callback has fired but the node has not moved.
    // 15 more are half of the 0.5 s move, and the last 15 finish it.
    frames(15);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    frames(15);
    EXPECT_GT(node->localPosition().x, 0.4f);
    EXPECT_LT(node->localPosition().x, 0.6f);
    frames(15);
    EXPECT_EQ(node->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(completes, 1);
    frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween::isTweening(node));
}

TEST_F(TweenTest, SpeedGivesDurationFromDistance) {
    node->setPosition({1, 0, 0});
    // Speed replaces the duration of 0 with 5 / 2.5 = 2 s, or 120 frames, so frame 119 must still
    // be short of the target. The reference is read only while the tween is running.
    Tween& t = tween::move(node, {4, 4, 0}, 0).setSpeed(2.5f); // distance 5
    frames(1);
    EXPECT_FLOAT_EQ(t.duration(), 2.0f);
    frames(118);
    EXPECT_NE(node->position(), Vec3(4, 4, 0));
    frames(1);
    EXPECT_EQ(node->position(), Vec3(4, 4, 0));
}

TEST_F(TweenTest, LoopAndPingPong) {
    std::vector<float> values;
    tween::value(node, 0, 1, 0.5f).setLoop(LoopMode::Loop, 2).setOnUpdate([&](float v) { values.push_back(v); });
    frames(60);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
    // With one update per frame, index 31 is the second frame of the second pass, where a value
    // near 0 proves the restart.
    EXPECT_LT(*std::min_element(values.begin() + 31, values.end()), 0.1f); // wrapped once

    int completes = 0;
    // One PingPong loop covers the way out and back, 60 frames here, and completes only after the
    // return.
    tween::scale(node, {2, 2, 2}, 0.5f).setLoop(LoopMode::PingPong, 1).setOnComplete([&] { ++completes; });
    frames(30);
    EXPECT_NEAR(node->localScale().x, 2.0f, 0.05f);
    frames(30);
    EXPECT_EQ(node->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StopByOwnerWithAndWithoutChildren) {
    Node* child = node->createChild("c");
    tween::moveLocal(node, {1, 0, 0}, 1);
    tween::moveLocal(child, {1, 0, 0}, 1);
    tween::stop(node);
    EXPECT_FALSE(tween::isTweening(node));
    EXPECT_TRUE(tween::isTweening(child));
    tween::moveLocal(node, {1, 0, 0}, 1);
    tween::stop(node, true);
    EXPECT_FALSE(tween::isTweening(child));
    // No frame ran before the stops, so unmoved nodes show that a stopped tween neither applies a
    // step nor jumps to its end.
    frames(2);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(child->localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, InactiveOwnerFreezesDestroyedOwnerKills) {
    int completes = 0;
    tween::moveLocal(node, {1, 0, 0}, 0.5f).setOnComplete([&] { ++completes; });
    frames(6);
    float x = node->localPosition().x;
    node->setActive(false);
    // The inactive frames do not count towards the duration: after 6 of 30 frames, 24 are still to
    // run once the node is active again.
    frames(60);
    EXPECT_EQ(node->localPosition().x, x);
    node->setActive(true);
    frames(30);
    EXPECT_EQ(completes, 1);

    tween::moveLocal(node, {5, 0, 0}, 0.5f).setOnComplete([&] { ++completes; });
    node->destroy();
    frames(60);
    // Destroying the owner drops the tween without calling its completion callback.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhilePaused) {
    world.time().timeScale = 0;
    float last = 0;
    tween::value(nullptr, 0, 10, 0.5f).setIgnoreTimeScale().setOnUpdate([&](float v) { last = v; });
    tween::moveLocal(node, {1, 0, 0}, 0.5f);
    frames(30);
    EXPECT_EQ(last, 10.0f);
    // At time scale 0 the ordinary tween has not moved, while the other finished in 30 real
    // frames.
    EXPECT_EQ(node->localPosition().x, 0.0f);
}

TEST_F(TweenTest, PunchReturnsToStart) {
    tween::scale(node, {1.2f, 1.2f, 1}, 0.3f).setEase(Ease::Punch);
    // 0.3 s is 18 frames, so frame 5 is mid-punch and frame 25 is past the end, back at the start
    // scale and not at 1.2.
    frames(5);
    EXPECT_NE(node->localScale().x, 1.0f);
    frames(20);
    EXPECT_EQ(node->localScale(), Vec3(1, 1, 1));
}
