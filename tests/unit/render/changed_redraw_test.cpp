// Redrawing only what changed gives, frame after frame, exactly the picture of a full redraw:
// a table of short scenes (sprites moving, appearing, swapping order, textures changing, the
// frame resized, ...), each frame drawn by a Changed-mode backend that keeps its picture and
// compared with a fresh Full-mode backend that draws the same frame from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

std::unique_ptr<Texture> noiseTexture(int w, int h, std::uint32_t seed, FilterMode filter = FilterMode::Bilinear) {
    auto t = std::make_unique<Texture>(w, h);
    t->setFilterMode(filter);
    std::uint32_t state = seed;
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t r = state;
        // Opaque, clear and translucent texels, so blending shows in every channel.
        const int band = static_cast<int>(i % static_cast<std::size_t>(w)) / 7 % 3;
        pixels[i] = {static_cast<std::uint8_t>(r >> 24), static_cast<std::uint8_t>(r >> 16),
                     static_cast<std::uint8_t>(r >> 8),
                     static_cast<std::uint8_t>(band == 0 ? 255 : band == 1 ? 0 : (r & 255))};
    }
    EXPECT_TRUE(t->setPixels(pixels));
    return t;
}

/// Noise with visible texels only in columns x0..x1 and rows y0..y1; the texels around them are
/// fully transparent but keep colours, so a sampler that reads them shows it.
std::unique_ptr<Texture> framedTexture(int w, int h, int x0, int y0, int x1, int y1, std::uint32_t seed,
                                       FilterMode filter = FilterMode::Bilinear) {
    auto t = noiseTexture(w, h, seed, filter);
    std::span<Color32> pixels = t->mutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32& c = pixels[static_cast<std::size_t>(y) * w + x];
            if (x < x0 || x > x1 || y < y0 || y > y1) c.a = 0;
            else c.a = std::max<std::uint8_t>(c.a, 90);
        }
    t->markDirty();
    return t;
}

/// Opaque noise; the texel at `pinhole` (when inside) gets alpha 254.
std::unique_ptr<Texture> opaqueTexture(int w, int h, std::uint32_t seed, std::array<int, 2> pinhole = {-1, -1}) {
    auto t = noiseTexture(w, h, seed);
    for (Color32& c : t->mutablePixels()) c.a = 255;
    if (pinhole[0] >= 0) t->mutablePixels()[static_cast<std::size_t>(pinhole[1]) * w + pinhole[0]].a = 254;
    t->markDirty();
    return t;
}

/// A 56 × 44 clear sheet with two small visible dots in opposite corners.
std::unique_ptr<Texture> twoDots() {
    auto t = framedTexture(56, 44, 2, 1, 5, 4, 8);
    const auto other = framedTexture(56, 44, 50, 40, 53, 43, 9);
    std::span<Color32> pixels = t->mutablePixels();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (other->pixels()[i].a != 0) pixels[i] = other->pixels()[i];
    t->markDirty();
    return t;
}

/// Rewrites rows first..last of a texture with new noise and marks only those rows.
void repaintRows(Texture& t, int first, int last, std::uint32_t seed) {
    std::span<Color32> pixels = t.mutablePixels();
    std::uint32_t state = seed;
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < t.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            pixels[static_cast<std::size_t>(y) * t.width() + x] = {static_cast<std::uint8_t>(state >> 24),
                                                                   static_cast<std::uint8_t>(state >> 8),
                                                                   static_cast<std::uint8_t>(state >> 16), 200};
        }
    t.markRowsDirty(first, last);
}

Affine2 place(Vec2 at, Vec2 size, float degrees = 0) {
    return Affine2::translation(at) * Affine2::rotation(degrees) * Affine2::scaling(size);
}

DrawCommand sprite(const Texture* t, Affine2 toScreen, Rect uv = {0, 0, 1, 1}, Color32 tint = {255, 255, 255, 255}) {
    return DrawCommand::quad(t, toScreen, {0, 0, 1, 1}, uv, tint);
}

/// One frame of a scene: its size, clear colour (none: drawn over the last picture) and quads.
struct Frame {
    int width = 200, height = 150;
    bool clears = true;
    Color clearColour{0.2f, 0.3f, 0.4f, 1.0f};
    std::vector<DrawCommand> quads;
};

/// The textures a scene draws with; a scene may change their pixels between frames.
struct Props {
    std::unique_ptr<Texture> background = noiseTexture(64, 48, 1);
    std::unique_ptr<Texture> a = noiseTexture(24, 18, 2);
    std::unique_ptr<Texture> b = noiseTexture(30, 20, 3);
    std::unique_ptr<Texture> pointy = noiseTexture(12, 9, 4, FilterMode::Point);
    std::unique_ptr<Texture> canvas = noiseTexture(80, 64, 5);
    // Visible only in the middle (a cloud on a wide clear sheet), and a point-filtered one
    // whose visible texels touch its right and top edges.
    std::unique_ptr<Texture> framed = framedTexture(40, 32, 12, 10, 25, 19, 6);
    std::unique_ptr<Texture> cornered = framedTexture(16, 12, 9, 7, 15, 11, 7, FilterMode::Point);
    std::unique_ptr<Texture> dots = twoDots();
    std::unique_ptr<Texture> half = framedTexture(32, 8, 0, 0, 15, 7, 10);
    // Opaque throughout, and the same with one texel a shade short of opaque.
    std::unique_ptr<Texture> wall = opaqueTexture(40, 30, 11);
    std::unique_ptr<Texture> pinholed = opaqueTexture(40, 30, 12, {20, 15});

    /// Full-frame background, scaled up (the bilinear path).
    DrawCommand backdrop(int w, int h) const { return sprite(background.get(), place({0, 0}, {float(w), float(h)})); }
};

/// What a scene expects of the regions its frames report (frame 0 is always full).
enum class Expect { Anything, NothingChanges, SomeChanges, FullFrames };

struct Scene {
    const char* name;
    int frames;
    std::function<Frame(int, Props&)> frame;
    Expect expect;
};

const Scene kScenes[] = {
    {"static scene", 5,
     [](int, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({40.3f, 30.6f}, {50, 40})),
                    sprite(p.b.get(), place({100, 70}, {45, 35}, 20))};
         return f;
     },
     Expect::NothingChanges},
    {"a sprite moving by fractions of a pixel", 8,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({20.0f + 9.37f * i, 40.0f + 3.1f * i}, {37.5f, 28}))};
         return f;
     },
     Expect::SomeChanges},
    {"a sprite crossing tile edges a pixel at a time", 6,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.pointy.get(), place({float(30 + i), float(31 + i)}, {12, 9}))};
         return f;
     },
     Expect::SomeChanges},
    {"a sprite appearing, then disappearing", 6,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height)};
         if (i >= 2 && i < 4) f.quads.push_back(sprite(p.a.get(), place({70.5f, 50.5f}, {40, 30})));
         return f;
     },
     Expect::SomeChanges},
    {"a layer under a moving sprite changes", 6,
     [](int i, Props& p) {
         Frame f;
         const Color32 under = i >= 3 ? Color32{40, 90, 200, 160} : Color32{200, 90, 40, 160};
         f.quads = {p.backdrop(f.width, f.height), sprite(nullptr, place({50, 40}, {60, 50}), {0, 0, 1, 1}, under),
                    sprite(p.a.get(), place({45.0f + 3.3f * i, 45.0f}, {30, 25}))};
         return f;
     },
     Expect::SomeChanges},
    {"neighbour tiles kept to different depths under one translucent quad", 6,
     [](int i, Props& p) {
         // Over tile (2, 1) something under the wide quad changes, over tile (1, 1) something
         // above it moves: the first tile redraws the wide quad, the second must not again.
         Frame f;
         const Color32 below = i % 2 ? Color32{40, 90, 200, 255} : Color32{200, 90, 40, 255};
         f.quads = {p.backdrop(f.width, f.height), sprite(nullptr, place({70, 40}, {15, 15}), {0, 0, 1, 1}, below),
                    sprite(nullptr, place({36, 36}, {56, 24}), {0, 0, 1, 1}, {250, 250, 120, 120}),
                    sprite(p.pointy.get(), place({40.0f + i, 42}, {12, 12}))};
         return f;
     },
     Expect::SomeChanges},
    {"two overlapping translucent sprites swapping order", 5,
     [](int i, Props& p) {
         Frame f;
         const DrawCommand a = sprite(p.a.get(), place({50, 40}, {60, 50}), {0, 0, 1, 1}, {255, 255, 255, 160});
         const DrawCommand b = sprite(p.b.get(), place({80, 60}, {60, 50}), {0, 0, 1, 1}, {255, 200, 200, 140});
         f.quads = {p.backdrop(f.width, f.height)};
         if (i % 2 == 0) f.quads.insert(f.quads.end(), {a, b});
         else f.quads.insert(f.quads.end(), {b, a});
         return f;
     },
     Expect::SomeChanges},
    {"a texture's pixels replaced whole", 4,
     [](int i, Props& p) {
         if (i == 2) p.a->fill({10, 200, 30, 180});
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({60, 50}, {48, 36}))};
         return f;
     },
     Expect::SomeChanges},
    {"a few rows of a canvas change (scaled up, rotated, atlas cell)", 7,
     [](int i, Props& p) {
         // Rows in the middle, at the bottom and top edges (the sampler's clamp), one alone.
         const int rows[][2] = {{0, 0}, {20, 24}, {0, 2}, {61, 63}, {40, 40}, {31, 33}, {10, 12}};
         if (i > 0) repaintRows(*p.canvas, rows[i][0], rows[i][1], 100 + i);
         Frame f;
         f.width = 320, f.height = 240;
         // Magnified eight times (a neighbour row lies pixels away, across a tile edge), and a
         // uv rect reaching past the texture (its edge rows then show far beyond themselves).
         f.quads = {p.backdrop(f.width, f.height), sprite(p.canvas.get(), place({10.5f, 8.25f}, {96, 77})),
                    sprite(p.canvas.get(), place({150, 30}, {60, 50}, 33)),
                    sprite(p.canvas.get(), place({120, 100}, {50, 40}), {0.25f, 0.3f, 0.5f, 0.4f}),
                    sprite(p.canvas.get(), place({200, 10}, {80, 128}), {0, 0.25f, 0.25f, 0.25f}),
                    sprite(p.canvas.get(), place({200, 150}, {100, 80}), {0.5f, -0.25f, 0.5f, 1.5f})};
         return f;
     },
     Expect::SomeChanges},
    {"a few rows change under a quad that is no parallelogram", 4,
     [](int i, Props& p) {
         if (i > 0) repaintRows(*p.canvas, 10 * i, 10 * i + 3, 7 + i);
         Frame f;
         DrawCommand skew = sprite(p.canvas.get(), place({40, 30}, {60, 50}));
         skew.corners[2] = {108, 86};
         f.quads = {p.backdrop(f.width, f.height), skew};
         return f;
     },
     Expect::SomeChanges},
    {"a texture destroyed and a new one made in its place", 4,
     [](int i, Props& p) {
         // The new texture may well live at the old one's address.
         if (i == 2) {
             p.b.reset();
             p.b = noiseTexture(30, 20, 77);
         }
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.b.get(), place({60, 50}, {48, 36}))};
         return f;
     },
     Expect::SomeChanges},
    {"a filter mode change", 3,
     [](int i, Props& p) {
         p.a->setFilterMode(i == 2 ? FilterMode::Point : FilterMode::Bilinear);
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({60, 50}, {70, 52}))};
         return f;
     },
     Expect::SomeChanges},
    {"tint and uv changes", 5,
     [](int i, Props& p) {
         Frame f;
         const Color32 tint = i >= 2 ? Color32{255, 120, 60, 200} : Color32{255, 255, 255, 255};
         const Rect uv = i >= 3 ? Rect{0.1f, 0.2f, 0.5f, 0.6f} : Rect{0, 0, 1, 1};
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({40, 30}, {60, 45}), uv, tint),
                    sprite(nullptr, place({130, 90}, {20, 20}), {0, 0, 1, 1}, i == 4 ? Color32{0, 0, 255, 90} : tint)};
         return f;
     },
     Expect::SomeChanges},
    {"the clear colour changes", 4,
     [](int i, Props& p) {
         Frame f;
         f.clearColour = i >= 2 ? Color{0.9f, 0.1f, 0.1f, 1.0f} : Color{0.2f, 0.3f, 0.4f, 1.0f};
         f.quads = {sprite(p.a.get(), place({40, 30}, {60, 45}))};
         return f;
     },
     Expect::Anything},
    {"the frame resized and back", 5,
     [](int i, Props& p) {
         Frame f;
         if (i == 2 || i == 3) f.width = 160, f.height = 171;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({40, 30}, {60, 45}))};
         return f;
     },
     Expect::Anything},
    {"a sprite partly off the screen, moving", 6,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.a.get(), place({-30.0f + 4.3f * i, -20.0f + 2.2f * i}, {70, 55})),
                    sprite(p.b.get(), place({170.0f + 3.3f * i, 120.5f}, {50, 40}, 10.0f * i))};
         return f;
     },
     Expect::SomeChanges},
    {"a rotating sprite", 6,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height),
                    sprite(p.b.get(), place({100, 75}, {60, 40}, 17.0f * i) * Affine2::translation({-0.5f, -0.5f}))};
         return f;
     },
     Expect::SomeChanges},
    {"many small changes all over", 4,
     [](int i, Props& p) {
         Frame f;
         f.quads = {p.backdrop(f.width, f.height)};
         for (int k = 0; k < 48; ++k)
             f.quads.push_back(sprite(p.pointy.get(), place({float(k % 8) * 25.0f + i, float(k / 8) * 25.0f + i * 0.5f}, {8, 6})));
         return f;
     },
     Expect::FullFrames},
    {"sprites with wide clear margins moving, turning, mirrored and magnified", 6,
     [](int i, Props& p) {
         // Where a quad samples only clear texels it draws nothing: the margins must not count as
         // changed, yet everything the visible texels and their bilinear neighbours reach must.
         Frame f;
         f.width = 320, f.height = 240;
         f.quads = {p.backdrop(f.width, f.height),
                    sprite(p.framed.get(), place({20.0f + 7.3f * i, 30.5f}, {120, 96})),
                    sprite(p.framed.get(), place({240, 150}, {160, 128}, 11.0f * i) * Affine2::translation({-0.5f, -0.5f})),
                    sprite(p.framed.get(), place({300.0f - 5.1f * i, 20}, {-90, 72})),
                    sprite(p.cornered.get(), place({150, 40.0f + 3.7f * i}, {64, 48})),
                    sprite(p.framed.get(), place({100, 120}, {200, 160}), {0.3f, 0.3f, 0.2f, 0.2f})};
         return f;
     },
     Expect::SomeChanges},
    {"two far-apart dots on a clear sheet: turning, and one repainted clear and back", 7,
     [](int i, Props& p) {
         // Between the dots the sheet's rectangle of visible texels holds only clear cells.
         Texture& t = *p.dots;
         std::span<Color32> pixels = t.mutablePixels();
         if (i == 3 || i == 5) {
             for (int y = 40; y < 44; ++y)
                 for (int x = 50; x < 54; ++x) pixels[static_cast<std::size_t>(y) * t.width() + x].a = i == 3 ? 0 : 255;
             t.markRowsDirty(40, 43);
         }
         Frame f;
         f.width = 320, f.height = 240;
         f.quads = {p.backdrop(f.width, f.height),
                    sprite(p.dots.get(), place({160, 120}, {280, 200}, 7.0f * i) * Affine2::translation({-0.5f, -0.5f})),
                    sprite(p.dots.get(), place({10.0f + 1.7f * i, 10}, {112, 88}))};
         return f;
     },
     Expect::SomeChanges},
    {"a magnified sheet visible up to a cell's edge changes tint", 4,
     [](int i, Props& p) {
         // Eight pixels a texel: the tile right of the visible half reads its last column only
         // as the bilinear neighbour of the first clear one.
         Frame f;
         f.width = 320, f.height = 64;
         const Color32 tint = i % 2 ? Color32{255, 120, 60, 255} : Color32{255, 255, 255, 255};
         f.quads = {p.backdrop(f.width, f.height), sprite(p.half.get(), place({-2, 0}, {256, 64}), {0, 0, 1, 1}, tint)};
         return f;
     },
     Expect::SomeChanges},
    {"sprites moving under opaque ones: plain, translucent tint, a pinhole, turned, partly over", 8,
     [](int i, Props& p) {
         // Only a quad opaque all over a tile hides what is under it there.
         Frame f;
         f.width = 320, f.height = 240;
         const float x = 20.0f + 9.1f * i;
         f.quads = {p.backdrop(f.width, f.height),
                    sprite(p.a.get(), place({x, 20}, {60, 50})),
                    sprite(p.wall.get(), place({10, 10}, {150, 80})),
                    sprite(p.a.get(), place({x, 110}, {60, 50})),
                    sprite(p.wall.get(), place({10, 100}, {150, 80}), {0, 0, 1, 1}, {255, 255, 255, 254}),
                    sprite(p.b.get(), place({200.0f - 4.3f * i, 30}, {50, 40})),
                    sprite(p.pinholed.get(), place({170, 10}, {140, 90})),
                    sprite(p.b.get(), place({190, 120.0f + 3.1f * i}, {60, 50})),
                    sprite(p.wall.get(), place({245, 165}, {120, 90}, 25.0f + i) * Affine2::translation({-0.5f, -0.5f})),
                    sprite(p.wall.get(), place({200.0f + 13.0f * i, 200}, {60, 30})),
                    // An edge a fraction of a pixel into a tile: its first column stays uncovered.
                    sprite(p.a.get(), place({90.0f + 2.0f * i, 190}, {50, 40})),
                    sprite(p.wall.get(), place({96.6f, 192.4f}, {63.0f, 31.4f}))};
         return f;
     },
     Expect::SomeChanges},
    {"a uv rect sliding so that its edge texels are visible or clear", 6,
     [](int i, Props& p) {
         // The sampler clamps to the uv rect: a visible texel on its edge shows out to the quad's edge.
         Frame f;
         const Rect uv{0.1f + 0.05f * i, 0.25f, 0.3f, 0.4f};
         f.quads = {p.backdrop(f.width, f.height), sprite(p.framed.get(), place({20, 20}, {150, 110}), uv),
                    sprite(p.cornered.get(), place({120, 80}, {70, 60}), {0.5f, 0.5f, 0.05f * i + 0.1f, 0.5f})};
         return f;
     },
     Expect::Anything},
    {"painting into a clear margin, erasing, clearing a sheet whole", 7,
     [](int i, Props& p) {
         // Rows painted outside the visible part widen it; rows made clear (or the sheet) shrink it.
         Texture& t = *p.framed;
         if (i == 1) repaintRows(t, 2, 3, 31);
         if (i == 2) repaintRows(t, 28, 31, 32);
         if (i == 3 || i == 4) {
             std::span<Color32> pixels = t.mutablePixels();
             const int row = i == 3 ? 2 : 15;
             for (int x = 0; x < t.width(); ++x) pixels[static_cast<std::size_t>(row) * t.width() + x].a = 0;
             t.markRowsDirty(row, row);
         }
         if (i == 5) t.fill({200, 10, 10, 0});
         if (i == 6) t.fill({10, 200, 10, 120});
         Frame f;
         f.quads = {p.backdrop(f.width, f.height), sprite(p.framed.get(), place({15, 10}, {170, 130})),
                    sprite(p.a.get(), place({60, 50}, {30, 24}), {0, 0, 1, 1}, {255, 255, 255, 200})};
         return f;
     },
     Expect::Anything},
    {"frames drawn over the last picture (no clear)", 5,
     [](int i, Props& p) {
         Frame f;
         f.clears = i % 3 == 0;
         f.quads = {sprite(p.a.get(), place({40, 30}, {60, 45}), {0, 0, 1, 1}, {255, 255, 255, 100})};
         if (f.clears) f.quads.insert(f.quads.begin(), p.backdrop(f.width, f.height));
         return f;
     },
     Expect::Anything},
};

void drawFrame(SoftwareRenderBackend& backend, const Frame& f) {
    if (backend.width() != f.width || backend.height() != f.height) backend.resize(f.width, f.height);
    backend.beginFrame();
    if (f.clears) backend.clear(f.clearColour);
    backend.draw(f.quads);
    backend.endFrame();
}

int firstDifference(std::span<const Color32> a, std::span<const Color32> b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return static_cast<int>(i);
    return -1;
}

/// Changed regions must be disjoint rectangles inside the frame.
void expectSoundRegions(const SoftwareRenderBackend& backend, const std::string& where) {
    const auto regions = backend.changedRegions();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const PixelRect& r = regions[i];
        EXPECT_TRUE(!r.empty() && r.x >= 0 && r.y >= 0 && r.xMax() <= backend.width() && r.yMax() <= backend.height())
            << where;
        for (std::size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(r.overlaps(regions[j])) << where;
    }
}

TEST(ChangedRedraw, EveryFrameEqualsAFullRedraw) {
    for (const Scene& scene : kScenes) {
        Props props;
        SoftwareRenderBackend changed(1, 1);
        changed.setRedrawMode(RedrawMode::Changed);
        // A frame that does not clear builds on the last picture: its reference keeps it too.
        SoftwareRenderBackend kept(1, 1);
        for (int i = 0; i < scene.frames; ++i) {
            const std::string where = std::string(scene.name) + ", frame " + std::to_string(i);
            const Frame f = scene.frame(i, props);
            drawFrame(changed, f);
            drawFrame(kept, f);
            SoftwareRenderBackend fresh(f.width, f.height);
            if (f.clears) drawFrame(fresh, f);
            const SoftwareRenderBackend& full = f.clears ? fresh : kept;
            ASSERT_EQ(changed.pixels().size(), full.pixels().size()) << where;
            const int at = firstDifference(changed.pixels(), full.pixels());
            EXPECT_EQ(at, -1) << where << ": differs at x " << at % f.width << ", y " << at / f.width;
            expectSoundRegions(changed, where);
            if (i == 0) {
                EXPECT_TRUE(changed.lastFrameWasFull()) << where;
                continue;
            }
            switch (scene.expect) {
            case Expect::NothingChanges: EXPECT_TRUE(changed.changedRegions().empty()) << where; break;
            case Expect::SomeChanges:
                EXPECT_FALSE(changed.lastFrameWasFull()) << where << ": a small change redrew everything";
                break;
            case Expect::FullFrames: EXPECT_TRUE(changed.lastFrameWasFull()) << where; break;
            case Expect::Anything: break;
            }
        }
    }
}

TEST(ChangedRedraw, RegionsCoverOnlyWhatMoved) {
    Props props;
    SoftwareRenderBackend backend(320, 240);
    backend.setRedrawMode(RedrawMode::Changed);
    auto frameWithSpriteAt = [&](Vec2 at) {
        Frame f;
        f.width = 320, f.height = 240;
        f.quads = {props.backdrop(f.width, f.height), sprite(props.a.get(), place(at, {20, 20}))};
        return f;
    };
    drawFrame(backend, frameWithSpriteAt({100, 100}));
    drawFrame(backend, frameWithSpriteAt({110, 100}));
    // The old and the new place (one sprite's bounds and a pixel's margin) in 32-pixel tiles.
    long area = 0;
    for (const PixelRect& r : backend.changedRegions()) area += static_cast<long>(r.w) * r.h;
    EXPECT_GT(area, 0);
    EXPECT_LE(area, 2L * 32 * 32 * 2) << "more than the tiles under the sprite's two places";
    // Screenshots and readPixels see the finished frame, also before endFrame.
    backend.beginFrame();
    backend.clear(Color::black());
    std::vector<Color32> pixels;
    ASSERT_TRUE(backend.readPixels(pixels));
    EXPECT_EQ(pixels.front(), Color32(0, 0, 0, 255));
    EXPECT_TRUE(backend.lastFrameWasFull());
}

TEST(ChangedRedraw, ClearPartsOfASpriteDoNotCountAsChanged) {
    // A 160-pixel quad whose texture is visible only in its middle tenth and in one corner moves
    // by 5 pixels: what changes are the tiles under the visible parts' two places, not under the
    // whole quad nor between the two parts.
    Props props;
    auto dot = framedTexture(100, 100, 45, 45, 54, 54, 9);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) dot->mutablePixels()[static_cast<std::size_t>(y) * 100 + x].a = 255;
    dot->markDirty();
    SoftwareRenderBackend backend(320, 240);
    backend.setRedrawMode(RedrawMode::Changed);
    auto frameWithSpriteAt = [&](Vec2 at) {
        Frame f;
        f.width = 320, f.height = 240;
        f.quads = {props.backdrop(f.width, f.height), sprite(dot.get(), place(at, {160, 160}))};
        return f;
    };
    drawFrame(backend, frameWithSpriteAt({80, 40}));
    drawFrame(backend, frameWithSpriteAt({85, 40}));
    long area = 0;
    for (const PixelRect& r : backend.changedRegions()) area += static_cast<long>(r.w) * r.h;
    EXPECT_GT(area, 0);
    EXPECT_LE(area, 3L * 32 * 32 * 2 + 2L * 32 * 32 * 2) << "the clear parts were redrawn";
}

TEST(ChangedRedraw, WhatMovesUnderAnOpaqueSpriteDoesNotCountAsChanged) {
    // A sprite moves well inside the bounds of a 192-pixel opaque square: nothing on the screen changes.
    Props props;
    SoftwareRenderBackend backend(320, 240);
    backend.setRedrawMode(RedrawMode::Changed);
    auto frameWithSpriteAt = [&](Vec2 at) {
        Frame f;
        f.width = 320, f.height = 240;
        f.quads = {props.backdrop(f.width, f.height), sprite(props.b.get(), place(at, {100, 100})),
                   sprite(props.wall.get(), place({16, 16}, {192, 192}))};
        return f;
    };
    drawFrame(backend, frameWithSpriteAt({60, 60}));
    drawFrame(backend, frameWithSpriteAt({70, 60}));
    EXPECT_TRUE(backend.changedRegions().empty()) << "changes hidden under an opaque sprite were redrawn";
}

TEST(ChangedRedraw, FullModeReportsTheWholeFrameEveryFrame) {
    SoftwareRenderBackend backend(64, 48);
    backend.beginFrame();
    backend.clear(Color::black());
    backend.endFrame();
    ASSERT_EQ(backend.changedRegions().size(), 1u);
    EXPECT_EQ(backend.changedRegions()[0], (PixelRect{0, 0, 64, 48}));
    EXPECT_TRUE(backend.lastFrameWasFull());
}

} // namespace
} // namespace eng
