// Frame time of the running game: the demo menu built as the program builds it, one frame
// stepped (update, routines, tweens, touch passes) and drawn by the software renderer at
// 1280 × 720 per iteration. Shown as a ratio to a plain copy of the frame buffer measured in
// the same run, so the figure compares across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/frame_copy_baseline.h"
#include "bench/ratio_reporter.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

BENCHMARK(carwash::bench::BM_FrameBufferCopy)->Name("BM_FrameBufferCopy");

/// The running game, stepped past its first fade; drawn by the software renderer when asked.
struct DrawnGame {
    carwash::test::HeadlessGame game;
    eng::SoftwareRenderBackend backend{kWidth, kHeight};
    eng::Renderer renderer{backend};

    explicit DrawnGame(bool draw) {
        if (!game.started()) eng::Log::error("frame_bench: the local SDK did not start");
        if (draw) game.loop.renderStages.push_back([this] { renderer.render(game.world); });
        game.frames(120);
    }
};

void BM_GameMenuFrame(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    DrawnGame drawn(true);
    for (auto _ : state) drawn.game.loop.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameMenuFrame)->Unit(benchmark::kMillisecond);

void BM_GameMenuStepOnly(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    DrawnGame drawn(false);
    for (auto _ : state) drawn.game.loop.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameMenuStepOnly)->Unit(benchmark::kMillisecond);

void printSummary(const carwash::bench::RatioReporter& r) {
    const double copy = r.seconds("BM_FrameBufferCopy");
    for (const char* name : {"BM_GameMenuFrame", "BM_GameMenuStepOnly"}) {
        const double seconds = r.seconds(name);
        if (seconds <= 0 || copy <= 0) continue;
        std::printf("%s: %.3f ms = %.1f frame-buffer copies (%.0f frames per second)\n", name, seconds * 1000,
                    seconds / copy, 1.0 / seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    const auto options = carwash::bench::RatioReporter::optionsFrom(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    carwash::bench::RatioReporter reporter(options, printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
