/*
 * Checks the quads that a sprite turns into: their position, size, texture coordinates and number.
 * A test builds a sprite from a blank texture, fills in the parameters and lets append add
 * commands to a list, then compares corners or bounding boxes with figures worked out by hand.
 * Sizes in units are pixels divided by the sprite's pixels per unit, with the pivot at the local
 * origin. Sliced cells are picked by index, so those checks also fix the order in which cells are
 * emitted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_quads.h"

namespace eng {
namespace {

// Grows an inside-out box over every corner, so the result does not depend on corner order and a
// mirrored quad gives a positive size. An empty list would leave the box inside out, so callers
// pass at least one command.
Rect boundsOf(const std::vector<DrawCommand>& cmds) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& c : cmds)
        for (Vec2 p : c.corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    return Rect::fromMinMax(lo, hi);
}

void expectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-4f);
    EXPECT_NEAR(r.y, e.y, 1e-4f);
    EXPECT_NEAR(r.w, e.w, 1e-4f);
    EXPECT_NEAR(r.h, e.h, 1e-4f);
}

TEST(SpriteQuads, BoundsFollowPivotScaleAndFlip) {
    auto texture = std::make_shared<Texture>(200, 100);
    struct Case {
        Vec2 pivot;
        Vec2 scale;
        bool flipX, flipY;
        Rect expected;
    };
    // 200 × 100 pixels at 100 px/unit: 2 × 1 units; the node sits at (10, 20).
    const Case cases[] = {
        {{0.5f, 0.5f}, {1, 1}, false, false, {9, 19.5f, 2, 1}},
        {{0, 0}, {1, 1}, false, false, {10, 20, 2, 1}},
        {{0, 0}, {3, 2}, false, false, {10, 20, 6, 2}},
        {{0, 0}, {1, 1}, true, false, {8, 20, 2, 1}},   // flips around the pivot
        {{0, 0}, {1, 1}, false, true, {10, 19, 2, 1}},
        {{1, 0.25f}, {2, 1}, true, true, {10, 19.25f, 4, 1}},
        {{0, 0}, {-1, 1}, false, false, {8, 20, 2, 1}}, // negative scale mirrors too
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::create(texture, c.pivot, 100);
        SpriteQuadParams params;
        params.flipX = c.flipX;
        params.flipY = c.flipY;
        std::vector<DrawCommand> out;
        // Scaling applies first and translation last, so the pivot stays at (10, 20) for any
        // scale. For pivot (1, 0.25), scale (2, 1) and both flips, local x -2..0 flips to 0..2 and
        // scales to 0..4, giving 10..14. Local y -0.25..0.75 flips to -0.75..0.25, giving
        // 19.25..20.25.
        SpriteQuads::append(*sprite, params, Affine2::translation({10, 20}) * Affine2::scaling(c.scale), out);
        ASSERT_EQ(out.size(), 1u);
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " flip " << c.flipX << c.flipY);
        expectRect(boundsOf(out), c.expected);
    }
}

TEST(SpriteQuads, FlipSwapsTextureCoordinatesWithPositions) {
    auto texture = std::make_shared<Texture>(10, 10);
    // Ten pixels at 10 pixels per unit make a 1 × 1 quad, so the flipped corners fall on whole
    // numbers and can be compared exactly.
    auto sprite = Sprite::create(texture, {0, 0}, 10);
    SpriteQuadParams params;
    params.flipX = true;
    std::vector<DrawCommand> out;
    SpriteQuads::append(*sprite, params, Affine2{}, out);
    // The (u0, v0) corner lands on the pivot and the (u1, v0) corner on its left.
    EXPECT_EQ(out[0].corners[0], Vec2(0, 0));
    EXPECT_EQ(out[0].corners[1], Vec2(-1, 0));
}

TEST(SpriteQuads, SlicedSpriteKeepsCornersAndStretchesTheMiddle) {
    auto texture = std::make_shared<Texture>(64, 32);
    // The sprite is the right half of the texture with 8-pixel borders (4 on top).
    auto sprite = Sprite::create(texture, {32, 0, 32, 32}, {0, 0}, 16, {8, 8, 8, 4});
    SpriteQuadParams params;
    params.mode = SpriteDrawMode::Sliced;
    params.size = {10, 5};
    std::vector<DrawCommand> out;
    SpriteQuads::append(*sprite, params, Affine2{}, out);
    // Fatal on failure, because the checks below index up to out[8]. Cells run left to right, then
    // bottom to top, so 0, 4 and 8 form the diagonal.
    ASSERT_EQ(out.size(), 9u);
    expectRect(boundsOf(out), {0, 0, 10, 5});
    // Bottom-left cell: 8 px / 16 px-per-unit = 0.5 units, showing texture pixels 32..40 × 0..8.
    expectRect(boundsOf({out[0]}), {0, 0, 0.5f, 0.5f});
    // In a 64 × 32 texture, u starts at 32/64 = 0.5 and spans 8/64 = 0.125, while v spans 8/32 =
    // 0.25.
    expectRect(out[0].uv, {0.5f, 0, 0.125f, 0.25f});
    // Centre cell stretches: 10 - 1 wide, 5 - 0.5 - 0.25 high.
    expectRect(boundsOf({out[4]}), {0.5f, 0.5f, 9, 4.25f});
    // Top-right cell keeps the 4-pixel top border.
    expectRect(boundsOf({out[8]}), {9.5f, 4.75f, 0.5f, 0.25f});
    // The cell starts 8 pixels from the right edge, (64 - 8)/64, and 4 pixels from the top, (32 -
    // 4)/32; both give 0.875.
    expectRect(out[8].uv, {0.875f, 0.875f, 0.125f, 0.125f});
}

TEST(SpriteQuads, SlicedSmallerThanBordersShrinksBordersAndDropsEmptyCells) {
    auto texture = std::make_shared<Texture>(30, 30);
    auto sprite = Sprite::create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
    SpriteQuadParams params;
    params.mode = SpriteDrawMode::Sliced;
    params.size = {1, 4};
    std::vector<DrawCommand> out;
    SpriteQuads::append(*sprite, params, Affine2{}, out);
    // Width 1 < borders 2: left and right shrink to 0.5 each and the middle column vanishes.
    ASSERT_EQ(out.size(), 6u);
    // Two columns of three rows remain: height 4 exceeds the 2 units of top and bottom border, so
    // only the width is squeezed. The centred pivot puts half the size on each side of the origin.
    expectRect(boundsOf(out), {-0.5f, -2, 1, 4});
    // Corners 0 and 1 share a row, so their x distance is the cell width.
    for (const auto& c : out) EXPECT_NEAR(std::fabs(c.corners[1].x - c.corners[0].x), 0.5f, 1e-5f);
}

TEST(SpriteQuads, SimpleModeIgnoresBordersAndSlicedWithoutBordersIsOneQuad) {
    auto texture = std::make_shared<Texture>(8, 8);
    auto bordered = Sprite::create(texture, {0, 0, 8, 8}, {0, 0}, 8, {2, 2, 2, 2});
    auto plain = Sprite::create(texture, {0, 0}, 8);
    std::vector<DrawCommand> out;
    SpriteQuads::append(*bordered, {}, Affine2{}, out);
    SpriteQuadParams sliced;
    sliced.mode = SpriteDrawMode::Sliced;
    sliced.size = {3, 3};
    SpriteQuads::append(*plain, sliced, Affine2{}, out);
    // Both calls append to the same list, so two commands mean one quad each, and index 1 belongs
    // to the plain sprite.
    ASSERT_EQ(out.size(), 2u);
    expectRect(boundsOf({out[1]}), {0, 0, 3, 3});
}

} // namespace
} // namespace eng
