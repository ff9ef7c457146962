/*
 * Checks shape overlap and the splitting of outlines into convex pieces, using shapes built from
 * plain numbers without a world or nodes. The overlap table concentrates on pairs where comparing
 * bounding boxes would give the wrong answer, and each pair is tested in both orders. Concave
 * outlines go through convexPieces before they become a Shape2D, so the L-shaped cases depend on
 * the splitting that the second test checks directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/shape_2d.h"

namespace eng::test {
namespace {

// Takes half extents, so {1, 1} is a 2 x 2 box. Each corner is scaled, turned counter-clockwise
// about the box's own centre and only then moved to c; at 45 degrees the corner (1, 1) lands at
// about (0, 1.41) from the centre. The quad is already convex and is passed on as a single piece.
Shape2D box(Vec2 c, Vec2 half, float degrees = 0) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> quad;
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec2 p{k.x * half.x, k.y * half.y};
        quad.push_back(c + Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs});
    }
    return Shape2D::polygon({quad});
}

Shape2D outline(std::vector<Vec2> pts) { return Shape2D::polygon(convexPieces(std::move(pts))); }

// The notched square 0..2 with its top-right quarter missing.
const std::vector<Vec2> kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(ShapeOverlap, CasesWhereBoundsAloneWouldLie) {
    struct Case {
        const char* what;
        Shape2D a, b;
        bool overlap;
    };
    // Touching counts as overlap, but a zero radius or a flat outline overlaps nothing. In the
    // diagonal case each diamond reaches |x| + |y| = 1.41 from its centre, and the centres are 2.2
    // + 1.2 = 3.4 apart in that measure, more than 2.83. The circle off the corner is sqrt(0.6² +
    // 0.6²) = 0.85 away from (1, 1), just over its radius of 0.8.
    const Case cases[] = {
        {"boxes apart", box({0, 0}, {1, 1}), box({2.5f, 0}, {1, 1}), false},
        {"boxes touching edges", box({0, 0}, {1, 1}), box({2, 0}, {1, 1}), true},
        // Diamonds whose bounds overlap but whose sides are parallel and apart.
        {"rotated boxes, gap on the diagonal", box({0, 0}, {1, 1}, 45), box({2.2f, 1.2f}, {1, 1}, 45), false},
        {"rotated boxes crossing", box({0, 0}, {1, 1}, 45), box({1.5f, 0}, {1, 1}, 30), true},
        {"circles apart", Shape2D::circle({0, 0}, 1), Shape2D::circle({2.1f, 0}, 1), false},
        {"circles touching", Shape2D::circle({0, 0}, 1), Shape2D::circle({2, 0}, 1), true},
        // Near a corner: inside the box's bounds grown by r, outside the rounded corner.
        {"circle off a corner", Shape2D::circle({1.6f, 1.6f}, 0.8f), box({0, 0}, {1, 1}), false},
        {"circle on an edge", Shape2D::circle({1.7f, 0}, 0.8f), box({0, 0}, {1, 1}), true},
        {"circle inside a box", Shape2D::circle({0, 0}, 0.1f), box({0, 0}, {5, 5}), true},
        {"box inside a circle", box({0, 0}, {0.1f, 0.1f}), Shape2D::circle({0, 0}, 5), true},
        {"circle in an L's notch", Shape2D::circle({1.6f, 1.6f}, 0.3f), outline(kL), false},
        {"circle on an L's arm", Shape2D::circle({1.6f, 0.6f}, 0.3f), outline(kL), true},
        {"box in an L's notch", box({1.6f, 1.6f}, {0.3f, 0.3f}), outline(kL), false},
        {"box across an L's inner corner", box({1.1f, 1.1f}, {0.3f, 0.3f}), outline(kL), true},
        {"empty shapes touch nothing", Shape2D::circle({0, 0}, 0), Shape2D::circle({0, 0}, 1), false},
        {"degenerate polygon", outline({{0, 0}, {1, 1}, {2, 2}}), box({1, 1}, {3, 3}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape2D::overlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, even when the two are of
        // different kinds.
        EXPECT_EQ(Shape2D::overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(ShapeOverlap, DecompositionCoversConcaveOutlinesOnly) {
    EXPECT_EQ(convexPieces({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 1u);
    // Clockwise, with a repeated and a collinear point: still one clean piece.
    EXPECT_EQ(convexPieces({{0, 1}, {1, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0, 0}}).front().size(), 4u);
    auto pieces = convexPieces(kL);
    EXPECT_EQ(pieces.size(), 4u); // six corners: four triangles
    Shape2D l = Shape2D::polygon(pieces);
    // The last two points lie on the outline, at the inner corner and at an outer one, and count
    // as contained.
    for (Vec2 p : {Vec2{0.5f, 0.5f}, Vec2{1.5f, 0.5f}, Vec2{0.5f, 1.5f}, Vec2{1, 1}, Vec2{2, 0}})
        EXPECT_TRUE(l.contains(p)) << p.x << "," << p.y;
    // The middle of the missing quarter: a hull drawn around all six corners would wrongly contain
    // (1.5, 1.5) only on its edge side, so the pieces must follow the notch.
    EXPECT_FALSE(l.contains({1.5f, 1.5f}));
    // A self-crossing star is no convex polygon; bad numbers give no shape.
    EXPECT_FALSE(isConvex({{0, 0}, {2, 1}, {0, 2}, {2, 2}, {1, -1}}));
    // One NaN coordinate discards the whole outline, not just that point.
    EXPECT_TRUE(convexPieces({{0, 0}, {std::nanf(""), 0}, {1, 1}}).empty());
}

} // namespace
} // namespace eng::test
