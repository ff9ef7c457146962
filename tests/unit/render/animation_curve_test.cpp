/*
 * Checks AnimationCurve by sampling it at times where the value can be worked out by hand: on
 * keys, between them, outside them and with no keys at all. Keys are given as time, value, in
 * tangent and out tangent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/animation_curve.h"

namespace eng {
namespace {

TEST(AnimationCurve, LinearCurveIsAStraightLineAndClampsOutside) {
    const AnimationCurve curve = AnimationCurve::linear(1, 10, 3, 20);
    struct Case { float t, expected; };
    for (Case c : {Case{1, 10}, Case{2, 15}, Case{2.5f, 17.5f}, Case{3, 20}, Case{-5, 10}, Case{9, 20}}) {
        EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-4f) << c.t;
    }
}

TEST(AnimationCurve, FlatTangentsEaseInAndOut) {
    const AnimationCurve curve = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(curve.evaluate(0.5f), 0.5f, 1e-5f);
    // 3t² − 2t³ at 0.25 is 0.1875 − 0.03125 = 0.15625.
    EXPECT_NEAR(curve.evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
    EXPECT_LT(curve.evaluate(0.1f), 0.1f);
    EXPECT_GT(curve.evaluate(0.9f), 0.9f);
}

TEST(AnimationCurve, TangentsShapeTheCurveBetweenKeys) {
    // A key with steep slopes on both sides overshoots between keys.
    AnimationCurve curve{{0, 0, 0, 4}, {1, 1, 4, 0}};
    // A cubic Hermite through these keys gives about 0.53 here, well over the straight line's
    // 0.25.
    EXPECT_GT(curve.evaluate(0.25f), 0.25f);
    const float h = 1e-3f;
    EXPECT_NEAR((curve.evaluate(h) - curve.evaluate(0)) / h, 4.0f, 0.05f) << "leaves the first key with its out tangent";
}

TEST(AnimationCurve, KeysStayInTimeOrderAndInfiniteTangentSteps) {
    AnimationCurve curve;
    EXPECT_EQ(curve.evaluate(3), 0.0f);
    curve.addKey(2, 5);
    curve.addKey(0, 1);
    EXPECT_EQ(curve.addKey(1, 3), 1);
    EXPECT_EQ(curve.length(), 3);
    curve.addKey(1, 4);  // same time replaces
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 4.0f);
    EXPECT_EQ(curve.evaluate(1), 4.0f);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{{0, 1, 0, inf}, {1, 2, inf, 0}};
    // An infinite tangent holds the left key's value until the next key's time is reached. A NaN
    // time gives the first key's value.
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1.0f), 2.0f);
    EXPECT_EQ(step.evaluate(std::nanf("")), 1.0f);
}

} // namespace
} // namespace eng
