// Erase stamps per second of the drawing plug-in (radius 40 on an 800 x 600 canvas, fixed dab
// lists) next to two peer libraries doing the same erase in the same run: pixman's OUT_REVERSE
// through an A8 mask of the same soft tip, and Cairo's DEST_OUT fill of an arc. Ours erases the
// dust plane of a canvas that also carries mud and, after every dab, recomposes the changed
// spans for display and writes them into the canvas texture (the costliest way: the plug-in
// writes back once per touch event, which may hold several dabs). Like the plug-in, it
// recomposes only the columns a dab changed (a dab on ground it already cleaned costs the erase
// alone) and composes them from its kept rows of what lies under the dust; those rows are
// rebuilt when the canvas is dirtied (untimed, as the plug-in's own flush does then). Because
// the random list often lands on ground already cleaned, a second pair runs a list where every
// dab meets untouched dirt (non-overlapping dabs): ours at its costliest, next to pixman; and a
// third a random drag with turns, stroke by stroke as a finger sends it (pixman stamps the same
// centres). Every rate counts stamps, the centres the strokes put down. A last figure is one
// full-speed drag across a car in one frame, from a freshly dirtied car.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/render/texture.h"
#include "plugins/draw/dab_stamp.h"
#include "plugins/draw/desktop_draw_plugin.h"
#include "plugins/draw/paint_surface.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr float kRadius = 40;
constexpr int kDabs = 1000; // in the random list
constexpr int kDabsPerFrame = 1;

const std::vector<std::pair<int, int>>& Dabs() {
    static const std::vector<std::pair<int, int>> dabs = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
        std::vector<std::pair<int, int>> d;
        for (int i = 0; i < kDabs; ++i) d.emplace_back(x(rng), y(rng));
        return d;
    }();
    return dabs;
}

// Dabs side by side, none overlapping another: every one erases dust nothing has touched.
const std::vector<std::pair<int, int>>& FreshDirtDabs() {
    static const std::vector<std::pair<int, int>> dabs = [] {
        const int step = static_cast<int>(2 * kRadius) + 1;
        std::vector<std::pair<int, int>> d;
        for (int y = step / 2; y < kHeight; y += step)
            for (int x = step / 2; x < kWidth; x += step) d.emplace_back(x, y);
        return d;
    }();
    return dabs;
}

// A finger dragging about with turns: each point is a touch event, the strokes run between them.
const std::vector<std::pair<int, int>>& Drag() {
    static const std::vector<std::pair<int, int>> points = [] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> turn(-1.2f, 1.2f), step(8, 40);
        std::vector<std::pair<int, int>> d;
        float x = kWidth / 2.0f, y = kHeight / 2.0f, heading = 0;
        for (int i = 0; i < 400; ++i) {
            heading += turn(rng);
            x += std::cos(heading) * step(rng);
            y += std::sin(heading) * step(rng);
            // Turn back at the edges, as a finger on the car does.
            if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) {
                heading += static_cast<float>(M_PI);
                x = std::clamp(x, 0.0f, kWidth - 1.0f);
                y = std::clamp(y, 0.0f, kHeight - 1.0f);
            }
            d.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
        return d;
    }();
    return points;
}

enum DabListKind { randomTaps = 0, freshDirt = 1, drag = 2 };

// A list of touch events: taps (each a stroke of its own) or one drag (strokes between them).
struct DabList {
    const std::vector<std::pair<int, int>>& points;
    bool isDrag;
    /// Every stamp's centre, as the plug-in's strokes place them.
    std::vector<std::pair<int, int>> stampCentres(float radius) const {
        std::vector<std::pair<int, int>> centres;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            const auto [fx, fy] = isDrag && i > 0 ? points[i - 1] : points[i];
            for (auto c : drawplugin::StrokePoints(static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(x),
                                                   static_cast<float>(y), radius * 0.25f, !isDrag || i == 0))
                centres.push_back(c);
        }
        return centres;
    }
};

DabList ListOf(int kind) {
    switch (kind) {
    case freshDirt: return {FreshDirtDabs(), false};
    case drag: return {Drag(), true};
    default: return {Dabs(), false};
    }
}
DabList ListOf(const benchmark::State& state) { return ListOf(static_cast<int>(state.range(0))); }

std::size_t StampCount(int kind) {
    static std::map<int, std::size_t> counts;
    if (!counts.count(kind)) counts[kind] = ListOf(kind).stampCentres(kRadius).size();
    return counts[kind];
}

std::shared_ptr<const drawplugin::TilePattern> Pattern() {
    auto p = std::make_shared<eng::Image>();
    p->width = p->height = 64;
    for (int i = 0; i < 64 * 64; ++i)
        p->pixels.push_back({176, 137, 104, static_cast<std::uint8_t>((i * 37) % 200 + 40)});
    return drawplugin::TilePattern::FromImage(*p);
}

// A car-like canvas: opaque body colour under dust and mud.
struct DirtyCanvas {
    eng::Texture texture;
    drawplugin::PaintSurface surface;
    DirtyCanvas(int w, int h)
        : texture(w, h, "canvas"),
          surface(texture.handle(),
                  eng::Image{w, h, std::vector<eng::Color32>(static_cast<std::size_t>(w) * h, {230, 57, 70, 255})},
                  nullptr, false) {
        surface.setPattern(drawplugin::Layer::dust, Pattern());
        surface.setPattern(drawplugin::Layer::mud, Pattern());
    }
    void dirty() {
        surface.fill(drawplugin::Layer::dust, 255);
        surface.fill(drawplugin::Layer::mud, 255);
        surface.flush();
    }
};

void BM_OurEngine(benchmark::State& state) {
    DirtyCanvas canvas(kWidth, kHeight);
    drawplugin::PaintSurface& surface = canvas.surface;
    eng::Texture& texture = canvas.texture;
    const drawplugin::DabStamp tip(kRadius);
    for (auto _ : state) {
        state.PauseTiming();
        canvas.dirty();
        state.ResumeTiming();
        const DabList list = ListOf(state);
        for (std::size_t i = 0; i < list.points.size(); ++i) {
            const auto [x, y] = list.points[i];
            const auto [fx, fy] = list.isDrag && i > 0 ? list.points[i - 1] : list.points[i];
            surface.eraseStroke(drawplugin::Layer::dust, tip, static_cast<float>(fx), static_cast<float>(fy),
                                static_cast<float>(x), static_cast<float>(y), !list.isDrag || i == 0);
            if ((i + 1) % kDabsPerFrame == 0) surface.flush();
        }
        surface.flush();
        benchmark::DoNotOptimize(texture.pixels().data());
    }
}
BENCHMARK(BM_OurEngine)->Arg(randomTaps)->Arg(freshDirt)->Arg(drag);

void BM_PixmanOutReverse(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4);
    const drawplugin::DabStamp tip(kRadius);
    const int size = tip.size();
    const int stride = (size + 3) / 4 * 4;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(stride) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) maskBits[static_cast<std::size_t>(y) * stride + x] = tip.row(y)[x];
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, size, size, reinterpret_cast<std::uint32_t*>(maskBits.data()), stride);
    pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
    pixman_image_t* src = pixman_image_create_solid_fill(&white);
    const auto centres = ListOf(state).stampCentres(kRadius);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(pixels.begin(), pixels.end(), 0xC0B08968u);
        state.ResumeTiming();
        for (auto [x, y] : centres)
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, mask, dst, 0, 0, 0, 0, x - size / 2, y - size / 2,
                                     size, size);
        benchmark::DoNotOptimize(pixels.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(mask);
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanOutReverse)->Arg(randomTaps)->Arg(freshDirt)->Arg(drag);

void BM_CairoDestOutArc(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        state.PauseTiming();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.69, 0.54, 0.41, 0.75);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        state.ResumeTiming();
        for (auto [x, y] : Dabs()) {
            cairo_arc(cr, x, y, kRadius, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoDestOutArc);

/// One frame's worst case: a drag across a 680 x 372 car in one move, erase and write-back.
void BM_FullDragAcrossTheCar(benchmark::State& state) {
    DirtyCanvas canvas(680, 372);
    const drawplugin::DabStamp tip(kRadius);
    for (auto _ : state) {
        state.PauseTiming();
        canvas.dirty();
        state.ResumeTiming();
        canvas.surface.eraseStroke(drawplugin::Layer::dust, tip, 0, 10, 680, 362, true);
        canvas.surface.flush();
    }
}
BENCHMARK(BM_FullDragAcrossTheCar);

/// The same drag with the wisp (mud and dust loosened, foam laid) and then with the sprayer
/// rinsing that foam, each with its write-back.
void BM_FullSoapThenRinseDragAcrossTheCar(benchmark::State& state) {
    using drawplugin::DesktopDrawPlugin;
    DirtyCanvas canvas(680, 372);
    canvas.surface.setPattern(drawplugin::Layer::foam, Pattern());
    canvas.surface.setPattern(drawplugin::Layer::water, Pattern());
    const drawplugin::DabStamp tip(kRadius), wispMud(kRadius, DesktopDrawPlugin::kWispMud),
        wispDust(kRadius, DesktopDrawPlugin::kWispDust);
    const bool rinse = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.dirty();
        canvas.surface.fill(drawplugin::Layer::foam, 0);
        canvas.surface.fill(drawplugin::Layer::water, 0);
        auto soap = [&] {
            canvas.surface.eraseStroke(drawplugin::Layer::mud, wispMud, 0, 10, 680, 362, true);
            canvas.surface.eraseStroke(drawplugin::Layer::dust, wispDust, 0, 10, 680, 362, true);
            canvas.surface.raiseStroke(drawplugin::Layer::foam, tip, 0, 10, 680, 362, true);
            canvas.surface.flush();
        };
        if (rinse) soap();
        state.ResumeTiming();
        if (rinse) {
            canvas.surface.rinseStroke(DesktopDrawPlugin::kSprayMud, DesktopDrawPlugin::kSprayDust,
                                       DesktopDrawPlugin::kSprayFoam, tip, 0, 10, 680, 362, true);
            canvas.surface.flush();
        } else {
            soap();
        }
    }
}
BENCHMARK(BM_FullSoapThenRinseDragAcrossTheCar)->Arg(0)->Arg(1);

void PrintRatios(const carwash::bench::RatioReporter& r) {
    auto rate = [&](const std::string& name, std::size_t stamps) {
        const double s = r.seconds(name);
        return s > 0 ? static_cast<double>(stamps) / s : 0.0;
    };
    auto oursAndPixman = [&](int kind) {
        const std::string arg = "/" + std::to_string(kind);
        return std::pair{rate("BM_OurEngine" + arg, StampCount(kind)), rate("BM_PixmanOutReverse" + arg, StampCount(kind))};
    };
    const auto [ours, pixman] = oursAndPixman(randomTaps);
    const double cairo = rate("BM_CairoDestOutArc", StampCount(randomTaps));
    if (ours > 0 && pixman > 0 && cairo > 0)
        std::printf("erase stamps per second (r 40, 800x600, random taps): ours %.0f, pixman OUT_REVERSE %.0f, "
                    "Cairo DEST_OUT arc %.0f\nours / pixman = %.2fx (goal >= 1.0), ours / Cairo = %.2fx (goal >= 10)\n",
                    ours, pixman, cairo, ours / pixman, ours / cairo);
    const auto [oursDrag, pixmanDrag] = oursAndPixman(drag);
    if (oursDrag > 0 && pixmanDrag > 0)
        std::printf("a random drag with turns (%zu stamps): ours %.0f, pixman %.0f, ours / pixman = %.2fx\n",
                    StampCount(drag), oursDrag, pixmanDrag, oursDrag / pixmanDrag);
    const auto [oursFresh, pixmanFresh] = oursAndPixman(freshDirt);
    if (oursFresh > 0 && pixmanFresh > 0)
        std::printf("every stamp on untouched dirt (never overlapping): ours %.0f, pixman %.0f, ours / pixman = "
                    "%.2fx\n", oursFresh, pixmanFresh, oursFresh / pixmanFresh);
    if (const double drag = r.seconds("BM_FullDragAcrossTheCar"); drag > 0)
        std::printf("full-speed drag across a car in one frame: %.3f ms (budget 1 ms)\n", drag * 1000);
    const double soap = r.seconds("BM_FullSoapThenRinseDragAcrossTheCar/0"),
                 rinse = r.seconds("BM_FullSoapThenRinseDragAcrossTheCar/1");
    if (soap > 0 && rinse > 0)
        std::printf("the same drag soaping (wisp): %.3f ms, rinsing the foam (sprayer): %.3f ms (budget 1 ms)\n",
                    soap * 1000, rinse * 1000);
}

} // namespace

int main(int argc, char** argv) {
    const auto options = carwash::bench::RatioReporter::optionsFrom(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    carwash::bench::RatioReporter reporter(options, &PrintRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
