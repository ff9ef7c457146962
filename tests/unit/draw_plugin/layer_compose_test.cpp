// The drawing plug-in's composing: every kernel variant gives the plain one's bytes, and a
// surface composed dab by dab (with its kept rows of what lies under the erased plane) ends
// exactly where one composed once at the end does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/texture.h"
#include "plugins/draw/dab_stamp.h"
#include "plugins/draw/layer_rows.h"
#include "plugins/draw/paint_surface.h"

namespace {

using drawplugin::Layer;
using drawplugin::LayerRow;
using drawplugin::TilePattern;
using eng::Color32;

// Checks the drawing plug-in's composing, from single rows up to whole surfaces. Random rows go
// through the plain kernels first, and their bytes become the yardstick for the listed variants.
// Pattern tiles are built by copying, in place and from a PNG, then compared row by row. The
// surface tests share one small canvas: strokes change its planes, flush() follows, and then the
// texture's pixels or dirty rows are read. The generator has a fixed seed, so a failing trial
// comes back the same on the next run.
constexpr int kWidth = 203; // odd: every kernel meets ragged ends

// Alpha is drawn first because it bounds the colours: with a = 100 a channel falls in 0..100, and
// with a = 0 the pixel is all zero. The braces evaluate left to right, so the order of the draws
// is fixed.
Color32 RandomPremultiplied(std::mt19937& rng) {
    const auto a = static_cast<std::uint8_t>(rng() % 256);
    auto c = [&] { return static_cast<std::uint8_t>(a ? rng() % (a + 1u) : 0); };
    return {c(), c(), c(), a};
}

// Runs of 0, 255 and anything between, as a shape's edge or a half-washed plane has.
std::vector<std::uint8_t> RandomRuns(std::mt19937& rng) {
    std::vector<std::uint8_t> v(kWidth);
    // The outer loop has no step of its own: the inner one moves x, and its second test cuts the
    // last run at the row's end.
    for (int x = 0; x < kWidth;) {
        // Runs are 1 to 23 columns long. The kind is drawn once per run, but kind 2 draws a new
        // value for each column, so such a run is noise and not a flat grey.
        const int run = 1 + static_cast<int>(rng() % 23), kind = static_cast<int>(rng() % 3);
        for (int i = 0; i < run && x < kWidth; ++i, ++x)
            v[static_cast<std::size_t>(x)] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(rng() % 256);
    }
    return v;
}

// Runs 40 trials whose options follow from remainders of the trial number. The remainders have
// different periods, so paint, missing masks, start layer and column range meet in changing
// combinations.
TEST(LayerKernels, EveryVariantGivesThePlainBytes) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<std::uint8_t> shape = RandomRuns(rng);
        // The row keeps raw pointers into these inner vectors. Growing the outer vector moves the
        // inner ones, which keeps their buffers, so pointers taken for earlier layers stay good.
        std::vector<std::vector<std::uint8_t>> masks;
        std::vector<std::vector<Color32>> patterns;
        std::vector<Color32> picture(kWidth), paint(kWidth), start(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            picture[static_cast<std::size_t>(x)] = RandomPremultiplied(rng);
            paint[static_cast<std::size_t>(x)] = RandomPremultiplied(rng);
            start[static_cast<std::size_t>(x)] = RandomPremultiplied(rng);
        }
        LayerRow row;
        row.shape = shape.data();
        // The longest opaque run, as the surface gives it.
        for (int x = 0, from = 0; x <= kWidth; ++x)
            if (x == kWidth || shape[static_cast<std::size_t>(x)] != 255) {
                // The range is half open: 255 in columns 4 to 9 closes at x = 10 as [4, 10). The
                // loop runs on to x == kWidth so that a run touching the right end is closed too.
                // Of equally long runs the first stays, and without an opaque column the row's
                // defaults remain.
                if (x - from > row.insideTo - row.insideFrom) row.insideFrom = from, row.insideTo = x;
                from = x + 1;
            }
        row.picture = picture.data();
        row.paint = trial % 2 ? paint.data() : nullptr;
        const int widths[drawplugin::kLayerCount] = {5, 64, 3 + trial, 0}; // water: the film
        for (int l = 0; l < drawplugin::kLayerCount; ++l) {
            masks.push_back(RandomRuns(rng));
            // At most one layer per trial goes without a mask. Its random mask is still drawn, so
            // the later draws do not depend on which layer was left out.
            row.masks[l] = trial % 5 == l ? nullptr : masks.back().data();
            patterns.emplace_back();
            for (int x = 0; x < widths[l]; ++x) patterns.back().push_back(RandomPremultiplied(rng));
            // Repeats the tile's start after its end: at width 5, padding columns 0 to 6 take
            // pixels 0, 1, 2, 3, 4, 0, 1. Width 0 skips the loop, which also keeps the remainder
            // from dividing by zero.
            for (int x = 0; x < drawplugin::kPatternPad && widths[l]; ++x)
                patterns.back().push_back(patterns.back()[static_cast<std::size_t>(x % widths[l])]);
            row.patterns[l] = widths[l] ? patterns.back().data() : nullptr;
            row.patternWidth[l] = widths[l];
        }
        // x0 runs over 0..8 and x1 over 197..203, so the kernels start and stop at varied columns.
        // A start layer above 0 comes with a row of already composed pixels to build on; from 0
        // there is none.
        const int from = trial % 3, x0 = trial % 9, x1 = kWidth - trial % 7;
        const Color32* under = from ? start.data() : nullptr;
        const bool straight = trial % 4 != 0;
        std::vector<Color32> expected(kWidth), got(kWidth);
        drawplugin::plainLayerKernels().compose(row, under, from, drawplugin::kLayerCount, straight, expected.data(),
                                               x0, x1);
        for (const drawplugin::LayerKernels* k : drawplugin::layerKernelVariants()) {
            // Refilled for each variant, so bytes left by the one before cannot pass as this one's
            // result. The odd colour also shows a write just outside [x0, x1).
            std::fill(got.begin(), got.end(), Color32{1, 2, 3, 4});
            k->compose(row, under, from, drawplugin::kLayerCount, straight, got.data(), x0, x1);
            for (int x = x0; x < x1; ++x)
                ASSERT_EQ(got[static_cast<std::size_t>(x)], expected[static_cast<std::size_t>(x)])
                    << k->name << ", trial " << trial << ", column " << x;
            if (x0 > 0) {
                EXPECT_EQ(got[static_cast<std::size_t>(x0 - 1)], (Color32{1, 2, 3, 4})) << k->name << " wrote before";
            }
            if (x1 < kWidth) {
                EXPECT_EQ(got[static_cast<std::size_t>(x1)], (Color32{1, 2, 3, 4})) << k->name << " wrote past";
            }
        }
    }
}

// The pixels follow from the index and the seed alone, so two calls with the same arguments agree.
// Alpha stays within 60..249: partly see-through, neither empty nor opaque.
std::shared_ptr<const TilePattern> Pattern(int w, int h, std::uint8_t seed) {
    auto p = std::make_shared<eng::Image>();
    p->width = w;
    p->height = h;
    for (int i = 0; i < w * h; ++i)
        p->pixels.push_back({static_cast<std::uint8_t>(seed + i * 7), static_cast<std::uint8_t>(i * 13),
                             static_cast<std::uint8_t>(seed * 3 + i), static_cast<std::uint8_t>(60 + (i * 29) % 190)});
    return TilePattern::FromImage(*p);
}

// Takes one 37 x 11 picture through the different ways of making a tile and expects equal rows,
// then asks for cut-down tiles and checks how large a surface they cover.
TEST(TilePattern, MadeInThePicturesMemoryOrDecodedFromAFileItHoldsTheSameRows) {
    eng::Image picture{37, 11, {}};
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                                  static_cast<std::uint8_t>(200 - i), static_cast<std::uint8_t>(60 + (i * 29) % 190)});
    const auto copied = TilePattern::FromImage(picture);
    ASSERT_TRUE(copied);
    eng::Image roomy = picture; // room for the padded rows: they are made in place
    roomy.pixels.reserve(static_cast<std::size_t>(picture.width + drawplugin::kPatternPad) * picture.height);
    // Noted before the move: a moved vector hands over its buffer, so finding the same address
    // afterwards proves that no new one was made.
    const eng::Color32* memory = roomy.pixels.data();
    const auto inPlace = TilePattern::FromImage(std::move(roomy));
    EXPECT_EQ(inPlace->rows.data(), memory);
    EXPECT_EQ(inPlace->rows, copied->rows);
    EXPECT_EQ(TilePattern::FromImage(eng::Image(picture))->rows, copied->rows) << "without room: a copy";
    // The PNG round trip keeps straight colour exactly where alpha is 255 only: compare opaque ones.
    for (eng::Color32& c : picture.pixels) c.a = 255;
    const auto png = eng::ImageCodec::encodePng(picture.width, picture.height, picture.pixels);
    // Built anew because the alphas have just changed; the earlier copy still holds the old ones.
    const auto whole = TilePattern::FromImage(picture);
    const auto decoded = TilePattern::Decode(png, eng::PictureLimits::pattern, 100, 100, nullptr, nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rows, whole->rows);
    EXPECT_TRUE(decoded->covers(100, 100));
    // For surfaces 20 x 4: the bottom 4 rows, 20 columns and the padding after them, the same period.
    const auto small = TilePattern::Decode(png, eng::PictureLimits::pattern, 20, 4, nullptr, nullptr);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, picture.width);
    EXPECT_EQ(small->height, picture.height);
    EXPECT_EQ(small->keptRows, 4);
    EXPECT_EQ(small->stride, 20 + drawplugin::kPatternPad);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < small->stride; ++x)
            ASSERT_EQ(small->row(y)[x], whole->row(y)[x]) << x << "," << y;
    EXPECT_TRUE(small->covers(20, 4));
    // One row or one column more than was asked for is already too much, since the rest of the
    // picture was not kept.
    EXPECT_FALSE(small->covers(20, 5));
    EXPECT_FALSE(small->covers(21, 4));
    // Wider than the columns left after 32: the whole row, wrapped into its padding.
    const auto wide = TilePattern::Decode(png, eng::PictureLimits::pattern, 32, 4, nullptr, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < wide->stride; ++x) ASSERT_EQ(wide->row(y)[x], whole->row(y)[x]) << x << "," << y;
    bool oversized = false;
    // Just the width breaks the limit, 36 against the picture's 37; the height fits exactly.
    EXPECT_FALSE(TilePattern::Decode(png, {"pattern", picture.width - 1, picture.height}, 4, 4, nullptr, &oversized));
    EXPECT_TRUE(oversized);
}

// A body of 150 x 90 with a soft-edged oval shape, dirtied as the plug-in dirties a car.
struct Canvas {
    static constexpr int kW = 150, kH = 90;
    // Declared before the surface, which is built on its handle, so it is made first and destroyed
    // last.
    eng::Texture texture{kW, kH, "canvas"};
    std::unique_ptr<drawplugin::PaintSurface> surface;
    Canvas() {
        eng::Image picture{kW, kH, {}};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float dx = (x - kW / 2.0f) / (kW / 2.0f), dy = (y - kH / 2.0f) / (kH / 2.0f);
                // The edge fades over the outer eighth of the squared radius. At (3, 45) dx is
                // -0.96, so (1 - 0.9216) * 8 is about 0.627 and alpha becomes 159; at the centre
                // the clamp gives 255.
                const float edge = std::clamp((1.0f - (dx * dx + dy * dy)) * 8.0f, 0.0f, 1.0f);
                picture.pixels.push_back({static_cast<std::uint8_t>(x), 90, static_cast<std::uint8_t>(y),
                                          static_cast<std::uint8_t>(edge * 255)});
            }
        surface = std::make_unique<drawplugin::PaintSurface>(texture.handle(), picture, nullptr, false);
        surface->setPattern(Layer::mud, Pattern(13, 7, 1));
        surface->setPattern(Layer::dust, Pattern(64, 9, 2));
        surface->setPattern(Layer::foam, Pattern(6, 5, 3));
        surface->fill(Layer::mud, 255);
        surface->fill(Layer::dust, 200);
        // Puts the starting look into the texture, so a test can read pixels or clear the dirty
        // state straight away.
        surface->flush();
    }
};

// What a wash-and-paint session does, step by step.
std::vector<std::function<void(drawplugin::PaintSurface&)>> Session() {
    using S = drawplugin::PaintSurface;
    // Static because the returned steps use the tips without capturing them and run after this
    // function has returned.
    static const drawplugin::DabStamp tip(12), small(5);
    return {
        [](S& s) { s.eraseStroke(Layer::dust, tip, 10, 20, 90, 40, true); },
        [](S& s) { s.paintStroke({200, 30, 30, 255}, small, 30, 10, 60, 70, true); }, // under every plane
        [](S& s) { s.eraseStroke(Layer::dust, tip, 20, 60, 80, 30, true); },
        [](S& s) { // the sprayer
            // Three planes change along one path before the next flush, so a single composite has
            // to take in all of them.
            s.eraseStroke(Layer::mud, tip, 40, 40, 120, 50, true);
            s.raiseStroke(Layer::foam, tip, 40, 40, 120, 50, true);
            s.raiseStroke(Layer::water, tip, 40, 40, 120, 50, true);
        },
        [](S& s) { s.eraseStroke(Layer::dust, tip, 100, 10, 140, 80, true); },
        [](S& s) { s.raiseStroke(Layer::mud, small, 60, 20, 100, 70, true); }, // under the dust again
        [](S& s) { s.eraseStroke(Layer::dust, tip, 5, 45, 145, 45, true); },
        [](S& s) { s.setPattern(Layer::mud, Pattern(17, 3, 9)); },
        [](S& s) { s.eraseStroke(Layer::dust, tip, 30, 30, 120, 60, true); },
        [](S& s) { s.stamp(eng::Image{9, 9, std::vector<Color32>(81, {10, 200, 10, 180})}, 75, 45); },
        [](S& s) { s.eraseStroke(Layer::dust, tip, 60, 30, 90, 60, true); },
        [](S& s) { s.rinseFrom(70); },
        [](S& s) { s.eraseStroke(Layer::dust, tip, 20, 50, 130, 85, true); },
        [](S& s) { s.dryFrom(80); },
        [](S& s) { s.eraseStroke(Layer::foam, tip, 30, 20, 130, 60, true); },
        [](S& s) { s.eraseStroke(Layer::dust, tip, 30, 20, 130, 60, true); },
    };
}

// Replays steps 0 to n on a fresh canvas after each step n and compares every pixel. The dust
// strokes between the other steps give the stepwise surface kept rows, which the next change must
// not leave out of date.
TEST(PaintSurfaceComposing, DabByDabShowsWhatOneFreshCompositeShows) {
    const auto steps = Session();
    Canvas stepwise;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        steps[n](*stepwise.surface);
        stepwise.surface->flush();
        // The same steps with one flush at the end: nothing kept from before can be stale.
        Canvas once;
        // The steps must hold no state of their own, as they run again for each later n.
        for (std::size_t i = 0; i <= n; ++i) steps[i](*once.surface);
        once.surface->flush();
        for (int y = 0; y < Canvas::kH; ++y)
            for (int x = 0; x < Canvas::kW; ++x)
                ASSERT_EQ(stepwise.texture.pixel(x, y), once.texture.pixel(x, y))
                    << "after step " << n << " at " << x << "," << y;
    }
}

TEST(PaintSurfaceComposing, ADabOnCleanGroundUploadsNothing) {
    Canvas canvas;
    const drawplugin::DabStamp tip(12);
    canvas.surface->eraseStroke(Layer::foam, tip, 70, 45, 70, 45, true); // no foam anywhere yet
    canvas.surface->flush();
    // Stands in for a backend that has just uploaded: it remembers the revision and clears the
    // dirty mark, so what follows counts from here.
    const auto uploaded = canvas.texture.revision();
    canvas.texture.clearDirty();
    canvas.surface->eraseStroke(Layer::foam, tip, 70, 45, 70, 45, true);
    canvas.surface->flush();
    EXPECT_FALSE(canvas.texture.isDirty()) << "nothing changed, nothing to send";
    canvas.surface->eraseStroke(Layer::dust, tip, 70, 45, 70, 45, true);
    canvas.surface->flush();
    const auto rows = canvas.texture.dirtyRowsSince(uploaded);
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->first, 45 - 12) << "only the dab's rows";
    EXPECT_LE(rows->last, 45 + 12);
    // The lower bound: at least 21 rows must be marked, so a range cut too short fails as well as
    // one too wide.
    EXPECT_GE(rows->last - rows->first, 20);
}

} // namespace

namespace {

// The canvas starts with mud and dust but no foam, and its constructor has already composed it
// that way. One dab at the centre, where the shape is opaque, must still show.
TEST(PaintSurfaceComposing, FoamLaidOnRowsThatHadNoneShows) {
    Canvas canvas;
    const drawplugin::DabStamp tip(12);
    const Color32 before = canvas.texture.pixel(75, 45);
    canvas.surface->raiseStroke(Layer::foam, tip, 75, 45, 75, 45, true);
    canvas.surface->flush();
    EXPECT_NE(canvas.texture.pixel(75, 45), before) << "the foam plane had nothing on these rows before";
}

} // namespace

namespace {

// A touch-down is a stroke whose ends meet: it must act as one stamp of the tip, not two on the
// same spot (a doubled soft edge). A short move that rounds to one pixel is the same case.
TEST(PaintSurfaceStrokes, ATouchDownStampsOnce) {
    const drawplugin::DabStamp tip(12);
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
    } cases[] = {{"touch-down", 70, 45, 70, 45}, {"move within one pixel", 70, 45, 70.3f, 45.2f}};
    for (const Case& c : cases) {
        Canvas canvas;
        // A copy taken before the stroke, to which the tip is applied once by hand. Comparing
        // whole planes shows a second stamp even where just the soft edge differs.
        drawplugin::A8Plane expected = canvas.surface->plane(Layer::dust);
        tip.erase(expected, 70, 45, nullptr);
        canvas.surface->eraseStroke(Layer::dust, tip, c.x0, c.y0, c.x1, c.y1, true);
        EXPECT_EQ(canvas.surface->plane(Layer::dust).values, expected.values) << c.what;
    }
    using drawplugin::StrokePoints;
    EXPECT_EQ(StrokePoints(70, 45, 70, 45, 3, true).size(), 1u);
    EXPECT_EQ(StrokePoints(70, 45, 70, 45, 3, false).size(), 1u) << "a finger held still still scrubs";
    // 30 pixels at a spacing of 3 make 10 steps, hence 11 points with both ends counted.
    EXPECT_EQ(StrokePoints(0, 0, 30, 0, 3, true).size(), 11u) << "a drag keeps its spacing and both ends";
}

} // namespace
