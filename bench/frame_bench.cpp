// Frame time of the running game: the demo menu built as the program builds it, one frame
// stepped (update, routines, tweens, touch passes) and drawn by the software renderer at
// 1280 × 720 per iteration. Shown as a ratio to a plain copy of the frame buffer measured in
// the same run, so the figure compares across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/frame_copy_baseline.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
double g_copySeconds = 0;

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.benchmark_name() == "BM_FrameBufferCopy") g_copySeconds = seconds;
            if (run.benchmark_name().rfind("BM_GameMenu", 0) == 0 && g_copySeconds > 0)
                std::printf("%s: %.3f ms = %.1f frame-buffer copies (%.0f frames per second)\n",
                            run.benchmark_name().c_str(), seconds * 1000, seconds / g_copySeconds, 1.0 / seconds);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
