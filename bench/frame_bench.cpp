// Frame time of the running game, built as the program builds it, in every level: one frame
// stepped (update, routines, tweens, touch passes) per iteration, and for the menu also drawn
// by the software renderer at 1280 × 720. The busiest level is the workshop while a tool is
// dragged over the car: it is measured with the desktop drawing plug-in (the drawing engine
// works on every drag step) and with the no-op drawing client, so the drawing engine's share
// shows as the difference. Each figure is shown as a share of the 16.7 ms frame and as a ratio
// to a plain copy of the frame buffer measured in the same run, so it compares across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/frame_copy_baseline.h"
#include "bench/ratio_reporter.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/draw/draw_client_dummy.h"
#include "game/draw/draw_platform.h"
#include "game/flow/game_main_class.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "plugins/draw/desktop_draw_plugin.h"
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

using game::LEVEL_TYPE;

/// The game in `level`, reached from the menu once its car is in; stepped past its start.
struct GameInLevel {
    carwash::test::HeadlessGame game;
    std::shared_ptr<void> drawPlugin;

    GameInLevel(LEVEL_TYPE level, bool withDrawingEngine) {
        if (withDrawingEngine) drawPlugin = drawplugin::DesktopDrawPlugin::Install();
        else game::DrawPlatform::SetClient(std::make_unique<game::DrawClientDummy>());
        game.frames(300);
        if (level != LEVEL_TYPE::Menu) {
            game::GameMainClass::instance->OnSceneLoad(level);
            game.frames(400); // the switch, the car's arrival, the stage's buttons
        }
    }
    ~GameInLevel() { game::DrawPlatform::SetClient(nullptr); }

    eng::Vec2 Pixel(eng::Vec3 world) const {
        return game::CameraController::instance->MainCamera()->worldToScreen(world).xy();
    }
    /// Taps a shown button of the level.
    void TapButton(const std::string& name) {
        eng::Node* n = game::GameMainClass::instance->node().find("button_" + name);
        if (!n) return;
        const eng::Vec2 at = game::CameraController::instance->GuiCamera()->worldToScreen(n->position()).xy();
        game.input.push(eng::InputEvent::down(0, at));
        game.frames(3);
        game.input.push(eng::InputEvent::up(0, at));
        game.frames(60);
    }
};

void StepLevel(benchmark::State& state, LEVEL_TYPE level) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    GameInLevel g(level, true);
    for (auto _ : state) g.game.loop.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(StepLevel, Menu, LEVEL_TYPE::Menu)->Name("BM_Level/Menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepLevel, CarSelect, LEVEL_TYPE::CarSelect)->Name("BM_Level/CarSelect")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepLevel, Introduction, LEVEL_TYPE::Introduction)
    ->Name("BM_Level/Introduction")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepLevel, Washing, LEVEL_TYPE::Workshop_Wash)->Name("BM_Level/Washing")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepLevel, Painting, LEVEL_TYPE::Workshop_Paint)
    ->Name("BM_Level/Painting")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepLevel, Street, LEVEL_TYPE::Street)->Name("BM_Level/Street")->Unit(benchmark::kMillisecond);

/// The washing level while the sprayer is dragged to and fro over the car, one move a frame.
void WorkshopDrag(benchmark::State& state, bool withDrawingEngine) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    GameInLevel g(LEVEL_TYPE::Workshop_Wash, withDrawingEngine);
    g.TapButton("Sprayer");
    const eng::Vec3 body{0, -0.45f, 0};
    g.game.input.push(eng::InputEvent::down(0, g.Pixel(body)));
    g.game.frames(2);
    int i = 0;
    for (auto _ : state) {
        const float x = -0.6f + 1.2f * static_cast<float>(i % 60) / 60.0f;
        g.game.input.push(eng::InputEvent::move(0, g.Pixel({x, body.y - 0.1f * static_cast<float>(i % 3), 0})));
        g.game.loop.step(1.0f / 60.0f);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(WorkshopDrag, WithDrawingEngine, true)->Name("BM_Level/WashingDrag")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorkshopDrag, NoDrawingEngine, false)
    ->Name("BM_Level/WashingDragNoDrawingEngine")
    ->Unit(benchmark::kMillisecond);

void printSummary(const carwash::bench::RatioReporter& r) {
    const double copy = r.seconds("BM_FrameBufferCopy");
    for (const char* name : {"BM_GameMenuFrame", "BM_GameMenuStepOnly"}) {
        const double seconds = r.seconds(name);
        if (seconds <= 0 || copy <= 0) continue;
        std::printf("%s: %.3f ms = %.1f frame-buffer copies (%.0f frames per second)\n", name, seconds * 1000,
                    seconds / copy, 1.0 / seconds);
    }
    constexpr double kFrame = 1.0 / 60.0;
    for (const char* name : {"BM_Level/Menu", "BM_Level/CarSelect", "BM_Level/Introduction", "BM_Level/Washing",
                             "BM_Level/Painting", "BM_Level/Street", "BM_Level/WashingDrag",
                             "BM_Level/WashingDragNoDrawingEngine"}) {
        const double seconds = r.seconds(name);
        if (seconds <= 0) continue;
        std::printf("%s: %.3f ms a frame = %.2f %% of the 16.7 ms frame", name, seconds * 1000, 100 * seconds / kFrame);
        if (copy > 0) std::printf(" = %.2f frame-buffer copies", seconds / copy);
        std::printf("\n");
    }
    const double drag = r.seconds("BM_Level/WashingDrag"), logic = r.seconds("BM_Level/WashingDragNoDrawingEngine");
    if (drag > 0 && logic > 0)
        std::printf("Busiest level, a drag in the workshop: game logic %.3f ms (%.2f %% of the frame), the drawing "
                    "engine's share %.3f ms (%.2f %%)\n",
                    logic * 1000, 100 * logic / kFrame, (drag - logic) * 1000, 100 * (drag - logic) / kFrame);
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
