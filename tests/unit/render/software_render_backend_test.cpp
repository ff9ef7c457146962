/*
 * Pins down the software rasteriser's rules on frames small enough to work out by hand: which
 * pixels a quad covers, how layers blend, how textures are sampled and which quads are dropped.
 * The tests build draw commands, many with rectCommand() and solid(), pass them to draw() and read
 * the frame back. Blended results are compared with over(), a separate floating-point version of
 * the same formula, through expectNear(), which allows for rounding. Coverage is judged from alpha
 * or from the number of pixels countChanged() finds different from the background.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/sprite_quads.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// With one colour throughout, filtering and texture coordinates cannot change a result, so tests
// that use this see coverage and blending alone.
std::unique_ptr<Texture> solid(Color32 c, int w = 2, int h = 2) {
    auto t = std::make_unique<Texture>(w, h);
    t->fill(c);
    return t;
}

// The identity transform leaves the rect in frame pixels, with y up from the bottom row.
DrawCommand rectCommand(const Texture* texture, Rect screen, Color32 tint = {255, 255, 255, 255}) {
    return DrawCommand::quad(texture, Affine2{}, screen, {0, 0, 1, 1}, tint);
}

/// Straight-alpha "source over", the reference the rasteriser must match within rounding.
Color32 over(Color32 src, Color32 dst) {
    const float a = src.a / 255.0f;
    // The colour is not divided by the resulting alpha. Example: red (250, 0, 0, 128) over (20,
    // 40, 60, 255) has a ≈ 0.502, so red becomes 125.5 + 10.0 ≈ 135, green 20 and blue 30, with
    // alpha 255.
    auto ch = [&](float s, float d) { return static_cast<std::uint8_t>(std::lround(s * a + d * (1 - a))); };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
            static_cast<std::uint8_t>(std::lround(src.a + dst.a * (1 - a)))};
}

void expectNear(Color32 got, Color32 want, int tolerance, const std::string& where) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << where;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << where;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << where;
    EXPECT_LE(std::abs(got.a - want.a), tolerance) << where;
}

// A frame that was never cleared equals a default Color32, so tests without clear() pass {} as the
// background.
int countChanged(const SoftwareRenderBackend& r, Color32 background) {
    int n = 0;
    for (Color32 p : r.pixels()) n += !(p == background);
    return n;
}

TEST(SoftwareRenderBackend, OverlappingTranslucentSpritesBlendInDrawOrder) {
    SoftwareRenderBackend renderer(12, 6);
    const Color32 background(20, 40, 60, 255);
    renderer.clear(background.toColor());
    const Color32 red(250, 0, 0, 128), blue(0, 0, 240, 100), green(0, 200, 0, 255);
    auto redTex = solid(red), blueTex = solid(blue), greenTex = solid(green);
    // Red covers x 0..7, blue x 4..11, then a half-transparent tint of opaque green over x 6..9, rows 2..3.
    const DrawCommand cmds[] = {rectCommand(redTex.get(), {0, 0, 8, 6}), rectCommand(blueTex.get(), {4, 0, 8, 6}),
                                rectCommand(greenTex.get(), {6, 2, 4, 2}, {255, 255, 255, 64})};
    renderer.draw(cmds);

    // The tint multiplies the texel: opaque alpha 255 times 64 / 255 gives 64, and the colour is
    // unchanged by the white tint.
    const Color32 tintedGreen(0, 200, 0, 64);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 12; ++x) {
            Color32 want = background;
            if (x < 8) want = over(red, want);
            if (x >= 4) want = over(blue, want);
            if (x >= 6 && x < 10 && y >= 2 && y < 4) want = over(tintedGreen, want);
            expectNear(renderer.pixel(x, y), want, 1, std::to_string(x) + "," + std::to_string(y));
        }
    }
    // The overlap shows the later sprite on top: more blue than red.
    const Color32 overlap = renderer.pixel(5, 0);
    // Red then blue gives about red 82 and blue 112 here. The opposite order would give about 131
    // and 65, so this check depends on the order.
    EXPECT_GT(overlap.b, overlap.r);
}

TEST(SoftwareRenderBackend, BlendingOntoATransparentFrameAccumulatesAlpha) {
    SoftwareRenderBackend renderer(2, 1);
    renderer.clear(Color::clear());
    auto tex = solid({255, 255, 255, 255});
    const DrawCommand cmds[] = {rectCommand(tex.get(), {0, 0, 2, 1}, {255, 0, 0, 128}),
                                rectCommand(tex.get(), {1, 0, 1, 1}, {0, 0, 255, 128})};
    renderer.draw(cmds);
    expectNear(renderer.pixel(0, 0), {128, 0, 0, 128}, 1, "single layer");
    expectNear(renderer.pixel(1, 0), over({0, 0, 255, 128}, {128, 0, 0, 128}), 1, "two layers");
    // The second layer adds to what the first left uncovered: 128 + 128 × (1 - 128 / 255) = 191.7,
    // rounded to 192.
    EXPECT_EQ(renderer.pixel(1, 0).a, 192);
}

TEST(SoftwareRenderBackend, FillsExactlyThePixelsWhoseCentresAreInside) {
    SoftwareRenderBackend renderer(8, 8);
    auto tex = solid({255, 255, 255, 255});
    const DrawCommand cmd = rectCommand(tex.get(), {1.5f, 1.5f, 3, 2});
    renderer.draw({&cmd, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The rect runs from 1.5 to 4.5 in x and 1.5 to 3.5 in y, so its edges pass exactly
            // through pixel centres. A centre on the left or bottom edge counts as inside and one
            // on the right or top edge as outside: column 1 is filled, column 4 is not.
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            EXPECT_EQ(renderer.pixel(x, y).a, inside ? 255 : 0) << x << "," << y;
        }
}

TEST(SoftwareRenderBackend, RotatedQuadCoversItsAreaAndNothingOutside) {
    SoftwareRenderBackend renderer(64, 64);
    auto tex = solid({255, 255, 255, 255});
    // The rightmost transform applies first: the unit square is scaled to 40 × 20, turned by 30
    // degrees and then moved to the frame's centre. Its half-width after turning is about 22.3, so
    // nothing is cut off by the 64 pixel frame.
    const Affine2 toScreen = Affine2::translation({32, 32}) * Affine2::rotation(30) * Affine2::scaling({40, 20});
    const DrawCommand cmd = DrawCommand::quad(tex.get(), toScreen, {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}, {255, 255, 255, 255});
    renderer.draw({&cmd, 1});
    // Undoes the steps in reverse order, so a pixel centre returns to the unit square, where it is
    // inside if both coordinates are within 0.5 of zero.
    const Affine2 inverse = Affine2::scaling({1 / 40.0f, 1 / 20.0f}) * Affine2::rotation(-30) * Affine2::translation({-32, -32});
    int mismatches = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Vec2 local = inverse.apply({x + 0.5f, y + 0.5f});
            const float margin = std::max(std::fabs(local.x), std::fabs(local.y));
            if (std::fabs(margin - 0.5f) < 0.03f) continue;  // on the boundary either way is right
            mismatches += (margin < 0.5f) != (renderer.pixel(x, y).a == 255);
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_NEAR(countChanged(renderer, {}), 800, 20);
}

TEST(SoftwareRenderBackend, QuadsSharingEdgesNeitherOverlapNorLeaveGaps) {
    // A translucent sliced sprite and a non-parallelogram quad (drawn as two triangles): any pixel
    // covered twice would be darker, any missed one would show the background.
    SoftwareRenderBackend renderer(64, 40);
    renderer.clear(Color::black());
    auto texture = std::make_shared<Texture>(12, 12);
    texture->fill({255, 255, 255, 255});
    auto sprite = Sprite::create(texture, {0, 0, 12, 12}, {0, 0}, 1, {3.3f, 2.7f, 4.1f, 3.9f});
    SpriteQuadParams params;
    params.mode = SpriteDrawMode::Sliced;
    params.size = {29.3f, 17.7f};
    params.tint = {255, 255, 255, 128};
    std::vector<DrawCommand> cmds;
    SpriteQuads::append(*sprite, params, Affine2::translation({1.2f, 1.7f}) * Affine2::rotation(7), cmds);
    // The four borders cut the sprite into 3 × 3 pieces, whose shared edges fall between pixel
    // centres and are turned by 7 degrees.
    ASSERT_EQ(cmds.size(), 9u);
    DrawCommand kite;
    kite.texture = texture.get();
    kite.corners = {Vec2{40.3f, 5.1f}, Vec2{60.7f, 12.2f}, Vec2{55.1f, 35.6f}, Vec2{36.2f, 30.3f}};
    kite.tint = params.tint;
    cmds.push_back(kite);
    renderer.draw(cmds);
    // White at alpha 128 over black gives 128 when a pixel is covered once. Twice would give 128 +
    // 128 × 127 / 255 ≈ 192, so an overlap shows up as a third value.
    for (Color32 p : renderer.pixels()) EXPECT_TRUE(p.r == 0 || p.r == 128) << int(p.r);
    // The sprite covers about 519 pixels and the kite about 508. The minimum of 793 cannot be
    // reached if either of them is missing.
    EXPECT_GT(countChanged(renderer, {0, 0, 0, 255}), 29 * 17 + 300);
}

TEST(SoftwareRenderBackend, TextureRowsFromTheBottomLandAtTheBottom) {
    SoftwareRenderBackend renderer(4, 4);
    Texture tex(2, 2);
    // Point sampling keeps texel colours exact, so each texel becomes a plain 2 × 2 block;
    // blending would mix in neighbours at pixels such as (3, 1).
    tex.setFilterMode(FilterMode::Point);
    tex.setPixel(0, 0, {255, 0, 0, 255});
    tex.setPixel(1, 0, {0, 255, 0, 255});
    tex.setPixel(0, 1, {0, 0, 255, 255});
    tex.setPixel(1, 1, {255, 255, 255, 255});
    const DrawCommand cmd = rectCommand(&tex, {0, 0, 4, 4});
    renderer.draw({&cmd, 1});
    EXPECT_EQ(renderer.pixel(0, 0), tex.pixel(0, 0));
    EXPECT_EQ(renderer.pixel(3, 1), tex.pixel(1, 0));
    EXPECT_EQ(renderer.pixel(1, 3), tex.pixel(0, 1));
    EXPECT_EQ(renderer.pixel(2, 2), tex.pixel(1, 1));
}

TEST(SoftwareRenderBackend, BilinearBlendsInsideTheUvRectOnly) {
    // An atlas: a black-to-white strip in the middle, bright red neighbours that must not bleed.
    Texture atlas(4, 1);
    atlas.setPixel(0, 0, {255, 0, 0, 255});
    atlas.setPixel(1, 0, {0, 0, 0, 255});
    atlas.setPixel(2, 0, {255, 255, 255, 255});
    atlas.setPixel(3, 0, {255, 0, 0, 255});
    SoftwareRenderBackend renderer(16, 1);
    // The UV rect selects texels 1 and 2, each 8 pixels wide in the frame. Samples beyond their
    // centres are held at the edge texel, so the outer pixels are pure black and pure white.
    const DrawCommand cmd = DrawCommand::quad(&atlas, Affine2{}, {0, 0, 16, 1}, {0.25f, 0, 0.5f, 1}, {255, 255, 255, 255});
    renderer.draw({&cmd, 1});
    int previous = -1;
    for (int x = 0; x < 16; ++x) {
        const Color32 p = renderer.pixel(x, 0);
        EXPECT_EQ(p.r, p.g) << "no red from the neighbours at " << x;
        EXPECT_GE(p.r, previous);
        previous = p.r;
    }
    EXPECT_EQ(renderer.pixel(0, 0).r, 0);
    EXPECT_EQ(renderer.pixel(15, 0).r, 255);
    // Pixel 7 has its centre at 7.5 / 8 = 0.9375 texels, which is 0.4375 past the first texel's
    // centre: 0.4375 × 255 ≈ 112.
    EXPECT_NEAR(renderer.pixel(7, 0).r, 112, 8);
}

TEST(SoftwareRenderBackend, OffscreenDegenerateAndNonFiniteQuadsAreSkippedSafely) {
    SoftwareRenderBackend renderer(8, 8);
    auto tex = solid({255, 255, 255, 255});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DrawCommand nanQuad = rectCommand(tex.get(), {0, 0, 4, 4});
    nanQuad.corners[2] = {nan, 1};
    DrawCommand infQuad = rectCommand(tex.get(), {0, 0, 4, 4});
    infQuad.corners[1] = {inf, 0};
    // In order: below and left of the frame, right of it, zero width, a NaN corner, an infinite
    // corner and zero alpha. Comparisons with NaN are false, so a plain range test would not
    // reliably catch that one.
    const DrawCommand cmds[] = {rectCommand(tex.get(), {-100, -100, 50, 50}), rectCommand(tex.get(), {20, 0, 5, 5}),
                                rectCommand(tex.get(), {2, 2, 0, 3}), nanQuad, infQuad,
                                rectCommand(tex.get(), {0, 0, 4, 4}, {255, 255, 255, 0})};
    renderer.draw(cmds);
    EXPECT_EQ(countChanged(renderer, {}), 0);

    // A huge quad is clipped to the frame.
    const DrawCommand huge = rectCommand(tex.get(), {-1e7f, -1e7f, 2e7f, 2e7f});
    renderer.draw({&huge, 1});
    // All 8 × 8 pixels are filled, although the quad is 20 million pixels wide.
    EXPECT_EQ(countChanged(renderer, {}), 64);
}

TEST(SoftwareRenderBackend, FlatColourQuadNeedsNoTexture) {
    SoftwareRenderBackend renderer(4, 4);
    renderer.clear(Color::white());
    const DrawCommand cmd = rectCommand(nullptr, {0, 0, 2, 4}, {0, 0, 0, 128});
    renderer.draw({&cmd, 1});
    // With no texture the tint alone is the source colour, so black at alpha 128 takes white down
    // to about 127.
    expectNear(renderer.pixel(1, 3), over({0, 0, 0, 128}, {255, 255, 255, 255}), 1, "flat");
    EXPECT_EQ(renderer.pixel(2, 0), Color32(255, 255, 255, 255));
}

TEST(SoftwareRenderBackend, ScreenshotIsAPngOfTheFrameWithItsBottomRowLast) {
    SoftwareRenderBackend renderer(3, 2);
    renderer.clear(Color::black());
    auto tex = solid({10, 200, 30, 255});
    const DrawCommand cmd = rectCommand(tex.get(), {0, 0, 3, 1});
    renderer.draw({&cmd, 1});
    const auto path = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    ASSERT_TRUE(renderer.saveScreenshot(path.string()));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove(path);
    Texture loaded;
    ASSERT_TRUE(loaded.loadImage(bytes));
    EXPECT_EQ(loaded.width(), 3);
    // Row 0 is the bottom row again after loading, so the green strip drawn at y 0 is found there
    // with black above it.
    EXPECT_EQ(loaded.pixel(1, 0), Color32(10, 200, 30, 255));
    EXPECT_EQ(loaded.pixel(1, 1), Color32(0, 0, 0, 255));
    // A path that cannot be written is reported by the return value.
    EXPECT_FALSE(renderer.saveScreenshot("/nonexistent-folder/x.png"));
}

} // namespace
} // namespace eng
