// Frame time of the running game: the demo menu built as the program builds it, one frame
// stepped (update, routines, tweens, touch passes) and drawn by the software renderer at
// 1280 × 720 per iteration. Shown as a ratio to a plain copy of the frame buffer measured in
// the same run, so the figure compares across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/app_runner.h"
#include "engine/app/command_line.h"
#include "engine/app/frame_loop.h"
#include "engine/app/resource_loaders.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/app/game_setup.h"
#include "plugins/zanu/zanu_local_sdk.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
double g_copySeconds = 0;

void BM_FrameBufferCopy(benchmark::State& state) {
    std::vector<eng::Color32> source(static_cast<std::size_t>(kWidth) * kHeight, eng::Color32(1, 2, 3, 255));
    std::vector<eng::Color32> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(eng::Color32));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameBufferCopy);

/// The game as the program builds it, without a network or a window.
struct RunningGame {
    eng::World world;
    eng::FrameLoop loop{world};
    eng::Input input;
    eng::MemoryPrefs prefs;
    eng::Application application;
    eng::Resources resources{eng::Resources::defaultRoot()};
    eng::CommandLine commandLine;
    std::function<bool()> quitCheck;
    std::vector<std::shared_ptr<void>> keepAlive;
    zanu::ZanuLocalSdk sdk;
    eng::SoftwareRenderBackend backend{kWidth, kHeight};
    eng::Renderer renderer{backend};

    explicit RunningGame(bool draw = true) {
        eng::Screen::setSize(kWidth, kHeight);
        eng::Device::instance().setScreenSize(kWidth, kHeight);
        eng::Prefs::setCurrent(&prefs);
        eng::Application::setCurrent(&application);
        application.setTestMode(true);
        eng::Resources::setCurrent(&resources);
        eng::registerResourceLoaders(resources);
        loop.inputStages.push_back([this] { input.beginFrame(); });
        if (draw) loop.renderStages.push_back([this] { renderer.render(world); });
        if (!sdk.Start(loop)) eng::Log::error("frame_bench: the local SDK did not start");
        eng::AppContext context{world, loop, input, commandLine, true, &quitCheck, &keepAlive};
        game::InstallGame(context);
        for (int i = 0; i < 120; ++i) loop.step(1.0f / 60.0f); // past the first fade
    }
    ~RunningGame() {
        keepAlive.clear();
        world.flushDestroys();
        eng::Resources::setCurrent(nullptr);
        eng::Application::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
    }
};

void BM_GameMenuFrame(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    RunningGame game;
    for (auto _ : state) game.loop.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameMenuFrame)->Unit(benchmark::kMillisecond);

void BM_GameMenuStepOnly(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    RunningGame game(false);
    for (auto _ : state) game.loop.step(1.0f / 60.0f);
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
