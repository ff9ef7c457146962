// Software renderer throughput against SDL2's own software renderer (SDL_CreateSoftwareRenderer
// on a surface), in the same run and on the same sprite lists: a 1280 × 800 frame and 64
// alpha-blended 256 × 256 sprites per frame at seeded positions, drawn
//   - unscaled (whole-pixel positions),
//   - scaled (0.4× to 1.6×, fractional positions),
//   - scaled and rotated.
// Ours runs with the row kernels this CPU picks, with SSE2 only, and on the per-pixel reference
// path. SDL gets its best case: ARGB8888 texture and target, linear scaling.
// Then one full menu frame of the running game at 1280 × 720 (scene to quads, quads to pixels),
// shown against the 16.7 ms budget of a 60 Hz frame. Everything is also shown as a ratio to a
// plain copy of a frame buffer measured in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_copy_baseline.h"
#include "bench/ratio_reporter.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kSpriteSize = 256;
constexpr int kSprites = 64;
constexpr double kFrameBudget = 1.0 / 60.0;

enum class Set { Unscaled, Scaled, Rotated };
const char* const kSetNames[] = {"Unscaled", "Scaled", "Rotated"};

/// One sprite on screen: centre, size and angle.
struct Placement {
    float x, y, w, h, degrees;
};

/// The same sprite list for both renderers (a fixed-seed generator, so every run draws the same).
std::vector<Placement> placements(Set set) {
    std::uint32_t state = 20241223u + static_cast<std::uint32_t>(set);
    auto next = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        Placement p{next(0, kWidth), next(0, kHeight), kSpriteSize, kSpriteSize, 0};
        if (set == Set::Unscaled) {
            p.x = std::floor(p.x) + kSpriteSize / 2;  // whole pixels: the corners land on pixel edges
            p.y = std::floor(p.y) + kSpriteSize / 2;
        } else {
            const float scale = next(0.4f, 1.6f);
            p.w = kSpriteSize * scale;
            p.h = kSpriteSize * scale * next(0.8f, 1.2f);
        }
        if (set == Set::Rotated) p.degrees = next(-180, 180);
        out.push_back(p);
    }
    return out;
}

/// Colours and alpha that vary over the sprite, so nearly every pixel blends.
std::vector<eng::Color32> spritePixels() {
    std::vector<eng::Color32> pixels;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            pixels.emplace_back(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128,
                                static_cast<std::uint8_t>(1 + (x + y) % 254));
    return pixels;
}

void benchOurs(benchmark::State& state, Set set, eng::RasterPath path) {
    eng::SoftwareRenderBackend backend(kWidth, kHeight);
    backend.setRasterPath(path);
    backend.clear(eng::Color::black());
    eng::Texture texture(kSpriteSize, kSpriteSize, "bench sprite");
    if (!texture.setPixels(spritePixels())) state.SkipWithError("sprite pixels");
    std::vector<eng::DrawCommand> cmds;
    for (const Placement& p : placements(set)) {
        const eng::Affine2 toScreen =
            eng::Affine2::translation({p.x, p.y}) * eng::Affine2::rotation(p.degrees) * eng::Affine2::scaling({p.w, p.h});
        cmds.push_back(eng::DrawCommand::quad(&texture, toScreen, {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1},
                                              {255, 255, 255, 255}));
    }
    for (auto _ : state) {
        backend.draw(cmds);
        benchmark::DoNotOptimize(backend.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(backend.rasterPathName());
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void benchSdl(benchmark::State& state, Set set) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize)
                 : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        std::vector<Uint32> argb;
        for (eng::Color32 c : spritePixels())
            argb.push_back(Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
        SDL_UpdateTexture(texture, nullptr, argb.data(), kSpriteSize * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const std::vector<Placement> list = placements(set);
        for (auto _ : state) {
            for (const Placement& p : list) {
                // SDL's y runs down; the list is the same either way.
                const SDL_FRect dst{p.x - p.w / 2, kHeight - p.y - p.h / 2, p.w, p.h};
                if (set == Set::Rotated) SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -p.degrees, nullptr, SDL_FLIP_NONE);
                else SDL_RenderCopyF(renderer, texture, nullptr, &dst);
            }
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(target->pixels);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kSprites);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

std::string name(const char* who, Set set) { return std::string("BM_") + who + "_" + kSetNames[static_cast<int>(set)]; }

void registerSpriteBenchmarks() {
    for (Set set : {Set::Unscaled, Set::Scaled, Set::Rotated}) {
        benchmark::RegisterBenchmark(name("Ours", set).c_str(), benchOurs, set, eng::RasterPath::Best)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("OursSse2", set).c_str(), benchOurs, set, eng::RasterPath::Sse2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("OursReference", set).c_str(), benchOurs, set, eng::RasterPath::Reference)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("SdlSoftware", set).c_str(), benchSdl, set)->Unit(benchmark::kMillisecond);
    }
}

/// The game's menu, stepped past its first fade, drawn by the software renderer at 1280 × 720.
void BM_MenuFrameDraw(benchmark::State& state) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    carwash::test::HeadlessGame game;
    if (!game.started()) eng::Log::error("render_bench: the local SDK did not start");
    game.frames(120);
    eng::SoftwareRenderBackend backend(1280, 720);
    eng::Renderer renderer(backend);
    for (auto _ : state) {
        renderer.render(game.world);
        benchmark::DoNotOptimize(backend.pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(renderer.lastCommandCount());
}

void printSummary(const carwash::bench::RatioReporter& r) {
    const double copy = r.seconds("BM_FrameBufferCopy");
    if (copy > 0) std::printf("frame buffer copy (1280x720 RGBA8): %.3f ms\n", copy * 1000);
    for (Set set : {Set::Unscaled, Set::Scaled, Set::Rotated}) {
        const double sdl = r.seconds(name("SdlSoftware", set));
        for (const char* who : {"Ours", "OursSse2", "OursReference"}) {
            const double ours = r.seconds(name(who, set));
            if (ours <= 0) continue;
            std::printf("%-28s %7.3f ms a frame = %6.1f frame copies", name(who, set).c_str(), ours * 1000,
                        copy > 0 ? ours / copy : 0.0);
            if (sdl > 0) std::printf(", %.2fx as fast as SDL's software renderer (%.3f ms)", sdl / ours, sdl * 1000);
            std::printf("\n");
        }
    }
    const double menu = r.seconds("BM_MenuFrameDraw");
    if (menu > 0)
        std::printf("menu frame (1280x720): %.3f ms = %.2f of the %.1f ms budget of a 60 Hz frame (%.0f frames a second "
                    "on one core)\n",
                    menu * 1000, menu / kFrameBudget, kFrameBudget * 1000, 1.0 / menu);
}

} // namespace

BENCHMARK(carwash::bench::BM_FrameBufferCopy)->Name("BM_FrameBufferCopy");
BENCHMARK(BM_MenuFrameDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto options = carwash::bench::RatioReporter::optionsFrom(argc, argv);
    registerSpriteBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    carwash::bench::RatioReporter reporter(options, printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
