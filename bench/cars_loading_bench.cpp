// The longest frame while a level loads its cars: the game built as the program builds it,
// every car's images fetched as packaged files through the game's HTTP client (curl reads a
// file:// URL inside its perform step, on the main thread), then three cars made in one frame,
// as a level that shows them does. Printed against the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/log.h"
#include "game/cars/cars_controller.h"
#include "game/cars/cars_textures.h"
#include "tests/support/headless_game.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

double StepMs(carwash::test::HeadlessGame& game) {
    const auto t0 = std::chrono::steady_clock::now();
    game.loop.step(1.0f / 60.0f);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LongestFrameWhileLoadingCars(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        carwash::test::HeadlessGame game;
        game.frames(30);
        game::Cars_Controller* cars = game::Cars_Controller::instance.get();
        if (!cars) {
            state.SkipWithError("no car catalogue in the game");
            return;
        }
        state.ResumeTiming();
        bool done = false;
        cars->OnCarsController_LoadingCars_Complete = [&] { done = true; };
        cars->LoadingResources();
        cars->LoadingCars({1, 2, 3, 4, 5, 6, 7});
        for (int i = 0; i < 600 && !done; ++i) longest = std::max(longest, StepMs(game));
        const auto t0 = std::chrono::steady_clock::now();
        for (int id : {1, 2, 7}) cars->GetCar(id);
        game.loop.step(1.0f / 60.0f);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!done) state.SkipWithError("the cars did not load");
    }
    state.counters["longest_frame_ms"] = longest;
    std::printf("longest frame while loading all cars: %.2f ms (budget %.1f ms at 60 Hz)\n", longest, kBudgetMs);
}
BENCHMARK(BM_LongestFrameWhileLoadingCars)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
