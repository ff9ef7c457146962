// The row-kernel span paths (SSE2, and AVX2 where the CPU has it) draw exactly the pixels of the
// per-pixel reference path, over a table of the cases sprites meet on screen.
#include <gtest/gtest.h>

#include "engine/core/std_compat.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/raster_kernels.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

/// Deterministic texels with every kind of alpha: opaque and clear runs (the blend kernels skip
/// those) and translucent noise.
std::unique_ptr<Texture> noiseTexture(int w, int h, FilterMode filter, std::uint32_t seed) {
    // The same size and seed give the same texels on every run, so a failing case can be repeated.
    auto t = std::make_unique<Texture>(w, h);
    t->setFilterMode(filter);
    std::uint32_t state = seed;
    // A linear congruential step; unsigned overflow simply wraps. The top byte is returned because
    // the low bits of such a generator repeat after short periods.
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Patches are 9 by 5 texels and cycle diagonally. At x 20, y 6 the sum is 2 + 1 = 3,
            // so the band is 0 and the texel is opaque.
            const int band = (x / 9 + y / 5) % 3;  // opaque, clear and translucent patches
            const std::uint8_t a = band == 0 ? 255 : band == 1 ? 0 : static_cast<std::uint8_t>(next());
            // Braces evaluate their elements from left to right, so the colour bytes are drawn in
            // the same order with every compiler; ordinary function arguments would not promise
            // that.
            t->setPixel(x, y, {static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                               static_cast<std::uint8_t>(next()), a});
        }
    return t;
}

// One quad to draw. uv is a position followed by a size, so {0.25, 0.5, 0.3, 0.25} samples u from
// 0.25 to 0.55 and v from 0.5 to 0.75.
struct Case {
    const char* name;
    int texW, texH;
    FilterMode filter;
    Affine2 toScreen;  // carries the unit square to the screen
    Rect uv;
    Color32 tint;
};

// The frame is 3 by 2 tiles of 32 pixels; the tile test loops over exactly these six, so a change
// of size must be carried over there.
constexpr int kFrameW = 96, kFrameH = 64;
const Color32 kWhite{255, 255, 255, 255};

// The product applies from right to left: scale, then rotate, then move. Rotation therefore turns
// about the unit square's corner at the origin. Cases that append translation({-0.5f, -0.5f})
// centre the square first, so it turns about `at` instead; for a 50 by 30 quad the origin corner
// becomes (-25, -15) before the rotation.
Affine2 place(Vec2 at, Vec2 size, float degrees = 0) {
    return Affine2::translation(at) * Affine2::rotation(degrees) * Affine2::scaling(size);
}

// The tests seed each texture by the case's position in this table, so inserting a case in the
// middle changes the texels of those after it. A case must change at least one pixel of the
// background, or the first test stops.
const Case kCases[] = {
    {"unscaled, whole pixels (the copy path)", 40, 30, FilterMode::Bilinear, place({10, 8}, {40, 30}), {0, 0, 1, 1}, kWhite},
    {"unscaled, fractional position", 40, 30, FilterMode::Bilinear, place({10.37f, 8.61f}, {40, 30}), {0, 0, 1, 1}, kWhite},
    {"scaled up", 13, 9, FilterMode::Bilinear, place({3.2f, 4.7f}, {81.5f, 50.3f}), {0, 0, 1, 1}, kWhite},
    {"scaled down", 200, 150, FilterMode::Bilinear, place({5.5f, 2.25f}, {70.4f, 52.9f}), {0, 0, 1, 1}, kWhite},
    {"shrunk more than twice", 512, 300, FilterMode::Bilinear, place({1.1f, 3.3f}, {60, 40}), {0, 0, 1, 1}, kWhite},
    {"rotated", 48, 32, FilterMode::Bilinear, place({48, 32}, {50, 30}, 23) * Affine2::translation({-0.5f, -0.5f}),
     {0, 0, 1, 1}, kWhite},
    {"rotated a quarter turn", 32, 20, FilterMode::Bilinear,
     place({48, 32}, {40, 24}, 90) * Affine2::translation({-0.5f, -0.5f}), {0, 0, 1, 1}, kWhite},
    {"mirrored", 30, 20, FilterMode::Bilinear, place({70.3f, 5.6f}, {-55.2f, 41.7f}), {0, 0, 1, 1}, kWhite},
    {"clipped left", 40, 40, FilterMode::Bilinear, place({-17.3f, 10}, {45, 45}), {0, 0, 1, 1}, kWhite},
    {"clipped right", 40, 40, FilterMode::Bilinear, place({70.6f, 10}, {45, 45}), {0, 0, 1, 1}, kWhite},
    {"clipped bottom", 40, 40, FilterMode::Bilinear, place({20, -20.4f}, {45, 45}), {0, 0, 1, 1}, kWhite},
    {"clipped top", 40, 40, FilterMode::Bilinear, place({20, 41.8f}, {45, 45}), {0, 0, 1, 1}, kWhite},
    {"larger than the screen", 64, 64, FilterMode::Bilinear, place({-30.5f, -22.5f}, {160, 110}), {0, 0, 1, 1}, kWhite},
    {"half-transparent tint", 40, 30, FilterMode::Bilinear, place({6.6f, 4.4f}, {77, 51}), {0, 0, 1, 1},
     {255, 255, 255, 128}},
    {"coloured half-transparent tint", 40, 30, FilterMode::Bilinear, place({6.6f, 4.4f}, {77, 51}, 7), {0, 0, 1, 1},
     {200, 90, 30, 100}},
    {"tinted, unscaled", 40, 30, FilterMode::Bilinear, place({10, 8}, {40, 30}), {0, 0, 1, 1}, {90, 200, 255, 180}},
    {"atlas cell, uv clamped", 64, 64, FilterMode::Bilinear, place({8.5f, 6.5f}, {70, 50}), {0.25f, 0.5f, 0.3f, 0.25f},
     kWhite},
    {"1x1 texture", 1, 1, FilterMode::Bilinear, place({12.3f, 9.7f}, {55, 33}), {0, 0, 1, 1}, kWhite},
    {"1x1 texture, tinted and rotated", 1, 1, FilterMode::Bilinear, place({40, 30}, {30, 20}, 40), {0, 0, 1, 1},
     {255, 0, 0, 128}},
    {"4096-wide texture", 4096, 2, FilterMode::Bilinear, place({2.5f, 20.25f}, {90, 20}), {0, 0, 1, 1}, kWhite},
    {"4096-wide strip, unscaled window", 4096, 2, FilterMode::Bilinear, place({0, 10}, {4096, 2}) ,
     {0, 0, 1, 1}, kWhite},
    {"point filter, scaled", 16, 12, FilterMode::Point, place({4.4f, 3.3f}, {83, 57}), {0, 0, 1, 1}, kWhite},
    {"point filter, unscaled and tinted", 40, 30, FilterMode::Point, place({10, 8}, {40, 30}), {0, 0, 1, 1},
     {255, 255, 255, 77}},
    {"point filter, rotated", 16, 12, FilterMode::Point, place({48, 32}, {50, 40}, -31), {0, 0, 1, 1}, kWhite},
};

/// A background with translucent pixels, so blending shows in every channel.
void paintBackground(SoftwareRenderBackend& backend) {
    auto bg = noiseTexture(kFrameW, kFrameH, FilterMode::Point, 99);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) {
            Color32 c = bg->pixel(x, y);
            // Raises alpha to at least 64: clear pixels become 64 and opaque ones stay 255. The
            // destination therefore has some alpha everywhere, and errors in blending the alpha
            // channel become visible.
            c.a = static_cast<std::uint8_t>(c.a | 0x40);
            bg->setPixel(x, y, c);
        }
    backend.clear(Color::clear());
    const DrawCommand cmd = DrawCommand::quad(bg.get(), Affine2{}, {0, 0, kFrameW, kFrameH}, {0, 0, 1, 1}, kWhite);
    // The background is drawn by the reference path whichever path is under test, so a difference
    // can come only from the command drawn afterwards. This leaves the backend on that path, so
    // callers must choose their own after the call.
    backend.setRasterPath(RasterPath::Reference);
    backend.draw({&cmd, 1});
}

// Builds a new backend for each call, so no pixels carry over between paths, and copies the pixels
// out before that backend is destroyed.
std::vector<Color32> drawWith(RasterPath path, const DrawCommand& cmd) {
    SoftwareRenderBackend backend(kFrameW, kFrameH);
    paintBackground(backend);
    backend.setRasterPath(path);
    backend.draw({&cmd, 1});
    return {backend.pixels().begin(), backend.pixels().end()};
}

// Gives the row-major index of the first unequal pixel, or -1 when all match. The length of `a`
// sets the range, so `b` must be at least as long; here both are full frames.
int firstDifference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return static_cast<int>(i);
    return -1;
}

TEST(RasterPaths, RowKernelsDrawTheReferencePixelsExactly) {
    std::vector<RasterPath> paths{RasterPath::Sse2};
    // avx2Kernels() gives null on a CPU without AVX2. The test then goes on with SSE2 and prints
    // the reduced coverage instead of failing.
    if (raster::avx2Kernels()) paths.push_back(RasterPath::Best);
    else std::printf("this CPU has no AVX2: only the SSE2 kernels are compared\n");
    std::uint32_t seed = 1;
    for (const Case& c : kCases) {
        const auto texture = noiseTexture(c.texW, c.texH, c.filter, seed++);
        const DrawCommand cmd = DrawCommand::quad(texture.get(), c.toScreen, {0, 0, 1, 1}, c.uv, c.tint);
        const std::vector<Color32> reference = drawWith(RasterPath::Reference, cmd);
        const std::vector<Color32> background = drawWith(RasterPath::Reference, DrawCommand{});
        // If a quad missed the frame, all paths would agree on the untouched background and the
        // case would pass without testing anything.
        ASSERT_NE(firstDifference(reference, background), -1) << c.name << ": the case draws nothing";
        for (RasterPath path : paths) {
            const std::vector<Color32> got = drawWith(path, cmd);
            const int at = firstDifference(got, reference);
            // The index is turned back into a position: 1000 in a 96-wide frame is x 40, y 10.
            EXPECT_EQ(at, -1) << c.name << " (" << (path == RasterPath::Sse2 ? "sse2" : "best") << ") differs at x "
                              << at % kFrameW << ", y " << at / kFrameW;
        }
    }
}

// Redrawing only some tiles clips every quad to them: the clipped spans start their texture
// stepping mid-row and mid-chunk, and must still give the whole quad's pixels in every tile.
TEST(RasterPaths, RedrawingOneTileOfAQuadGivesTheFullDrawsPixels) {
    // The reference path is included because each path is compared with its own full draw here, so
    // it has to handle clipping to a tile as well.
    std::vector<RasterPath> paths{RasterPath::Reference, RasterPath::Sse2};
    if (raster::avx2Kernels()) paths.push_back(RasterPath::Best);
    const auto background = noiseTexture(kFrameW, kFrameH, FilterMode::Point, 99);
    std::uint32_t seed = 1;
    for (const Case& c : kCases) {
        const auto texture = noiseTexture(c.texW, c.texH, c.filter, seed++);
        const DrawCommand cmd = DrawCommand::quad(texture.get(), c.toScreen, {0, 0, 1, 1}, c.uv, c.tint);
        // The alpha of 200 makes this layer translucent, so a tile drawn over its old pixels
        // without being cleared would come out different.
        const DrawCommand under = DrawCommand::quad(background.get(), Affine2{}, {0, 0, kFrameW, kFrameH}, {0, 0, 1, 1},
                                                    {255, 255, 255, 200});
        for (RasterPath path : paths) {
            for (int tile = 0; tile < 6; ++tile) {
                // A one-pixel mark in one 32-pixel tile makes that tile, and only it, redraw.
                DrawCommand mark;
                // Tile 4 gives column 1 and row 1, so the mark sits at (47, 47), inside the tile
                // that spans 32 to 63 on both axes. Being near the middle, it cannot touch a
                // neighbouring tile.
                mark.corners = DrawCommand::quad(nullptr, Affine2{}, {tile % 3 * 32 + 15.0f, tile / 3 * 32 + 15.0f, 1, 1},
                                                 {0, 0, 1, 1}, kWhite)
                                   .corners;
                mark.tint = {255, 0, 255, 255};
                auto drawFrame = [&](SoftwareRenderBackend& b, bool withMark) {
                    b.setRasterPath(path);
                    b.beginFrame();
                    b.clear(Color{0.1f, 0.2f, 0.3f, 0.5f});
                    const DrawCommand frame[] = {under, cmd, mark};
                    // The mark is last in the array, so shortening the span to 2 drops it and
                    // leaves the rest of the frame identical.
                    b.draw(std::span<const DrawCommand>(frame, withMark ? 3 : 2));
                    b.endFrame();
                };
                SoftwareRenderBackend changed(kFrameW, kFrameH), full(kFrameW, kFrameH);
                changed.setRedrawMode(RedrawMode::Changed);
                // The first frame gives the backend something to compare with; the second differs
                // from it by the mark alone. The other backend draws the marked frame once, from
                // scratch, as the expected result.
                drawFrame(changed, false);
                drawFrame(changed, true);
                drawFrame(full, true);
                // Without this check, a missed change or several reported areas would not be told
                // apart from the single redraw the test is about.
                ASSERT_EQ(changed.changedRegions().size(), 1u) << c.name;
                const std::vector<Color32> got(changed.pixels().begin(), changed.pixels().end());
                const std::vector<Color32> want(full.pixels().begin(), full.pixels().end());
                const int at = firstDifference(got, want);
                EXPECT_EQ(at, -1) << c.name << " (" << changed.rasterPathName() << "), tile " << tile << ": differs at x "
                                  << at % kFrameW << ", y " << at / kFrameW;
            }
        }
    }
}

TEST(RasterPaths, FlatColourQuadsMatchTheReference) {
    DrawCommand cmd;
    // The corners reach past the left edge (x -3.5) and above the 64-pixel height (y 70.3), so
    // flat spans are clipped as well.
    cmd.corners = {Vec2{-3.5f, 2.2f}, Vec2{80.1f, 9.9f}, Vec2{70.7f, 70.3f}, Vec2{5.4f, 50.5f}};  // two triangles
    // The first tint is opaque and the second has alpha 77, which has to be blended with the
    // background.
    for (Color32 tint : {Color32{10, 20, 30, 255}, Color32{200, 100, 50, 77}}) {
        cmd.tint = tint;
        EXPECT_EQ(firstDifference(drawWith(RasterPath::Best, cmd), drawWith(RasterPath::Reference, cmd)), -1);
    }
}

/// Each kernel against its one-pixel formula, at lengths that leave SIMD tails.
TEST(RasterPaths, EveryKernelMatchesItsPixelFormula) {
    std::vector<const raster::RowKernels*> kernels{&raster::baseKernels()};
    if (raster::avx2Kernels()) kernels.push_back(raster::avx2Kernels());
    auto src = noiseTexture(37, 2, FilterMode::Point, 7);
    auto dstTex = noiseTexture(37, 1, FilterMode::Point, 8);
    // The two rows of 37 texels are contiguous: `s` is row 0 and `top` is row 1, which is why the
    // lerp check below reads s[37 + i].
    const auto* s = reinterpret_cast<const std::uint32_t*>(src->pixels().data());
    const Color32* top = src->pixels().data() + 37;
    const Color32 tint{77, 255, 128, 200};
    for (const raster::RowKernels* k : kernels) {
        // SSE2 registers hold 4 pixels and AVX2 registers 8. Lengths 4, 8 and 16 fill registers
        // exactly, 1 and 3 are shorter than one, and 7, 9 and 37 leave a remainder; 37 is four
        // groups of 8 and 5 over.
        for (int n : {1, 3, 4, 7, 8, 9, 16, 37}) {
            // blend writes into its destination, so each length starts from a new copy, and the
            // expected value below is computed from the untouched texture.
            std::vector<Color32> dst(dstTex->pixels().begin(), dstTex->pixels().begin() + n);
            k->blend(dst.data(), s, n);
            std::vector<std::uint32_t> out(n);
            k->modulate(out.data(), s, n, tint);
            std::vector<std::uint32_t> lerped(n);
            // The weight is out of 256, so 93 takes about 36 percent of the upper row.
            k->lerpRows(lerped.data(), src->pixels().data(), top, n, 93);
            // Along the row: from x 2.3 by 0.83 texels (rising) and from x 35.6 by −0.97 (mirrored).
            std::vector<std::uint32_t> rising(n), falling(n);
            // Positions are 16.16 fixed point: 150733 / 65536 is about 2.3 and -63570 / 65536
            // about -0.97. Over 37 steps the first run ends near 32.2 and the second falls from
            // 35.6 to about 0.68. Both the texel read and its right neighbour thus stay within row
            // 0, which must still hold if these numbers change.
            const std::int64_t start = 150733, step = 54395, back = 2333082, backStep = -63570;
            k->weighColumns(rising.data(), s, start, step, n);
            k->weighColumns(falling.data(), s, back, backStep, n);
            for (int i = 0; i < n; ++i) {
                const auto d = eng::bitCast<std::uint32_t>(dstTex->pixels()[i]);
                EXPECT_EQ(eng::bitCast<std::uint32_t>(dst[i]), raster::blendPixel(s[i], d)) << k->name << " blend " << i;
                EXPECT_EQ(out[i], raster::modulatePixel(s[i], tint)) << k->name << " modulate " << i;
                EXPECT_EQ(lerped[i], raster::lerpPixel(s[i], s[37 + i], 93)) << k->name << " lerp " << i;
                auto along = [&](std::int64_t at) {
                    // The high bits pick the texel and the top 8 bits of the fraction are the
                    // weight. For 150733 that is texel 2 with weight 76 out of 256.
                    return raster::lerpPixel(s[at >> 16], s[(at >> 16) + 1], static_cast<std::uint32_t>((at >> 8) & 255));
                };
                EXPECT_EQ(rising[i], along(start + i * step)) << k->name << " weigh " << i;
                EXPECT_EQ(falling[i], along(back + i * backStep)) << k->name << " weigh back " << i;
            }
        }
    }
}

TEST(RasterPaths, PixelFormulasAreExactAtTheEnds) {
    // Pixels are packed with alpha in the top byte and red in the lowest, so the tint {10, 20, 30,
    // 40} applied to white reads 0x281E140A.
    const std::uint32_t dst = 0x80402010u;
    EXPECT_EQ(raster::blendPixel(0xFF336699u, dst), 0xFF336699u);  // opaque covers
    EXPECT_EQ(raster::blendPixel(0x00336699u, dst), dst);          // clear leaves
    // A white, opaque tint must change nothing; a formula that lost a step in rounding would
    // darken every untinted sprite.
    EXPECT_EQ(raster::modulatePixel(0xC0336699u, {255, 255, 255, 255}), 0xC0336699u);
    EXPECT_EQ(raster::modulatePixel(0xFFFFFFFFu, {10, 20, 30, 40}), 0x281E140Au);
    EXPECT_EQ(raster::lerpPixel(0x11223344u, 0xFFFFFFFFu, 0), 0x11223344u);
    // Weight 256 must give the second pixel exactly, just as 0 gives the first.
    EXPECT_EQ(raster::lerpPixel(0x11223344u, 0xFFEEDDCCu, 256), 0xFFEEDDCCu);
}

} // namespace
} // namespace eng
