// Software renderer throughput at 1280 × 720: 256 × 256 alpha-blended sprites per second, shown
// as a ratio to a plain copy of the same frame buffer measured in the same run, so the figure
// compares across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_copy_baseline.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/texture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 256;
constexpr int kSpritesPerIteration = 64;

std::unique_ptr<eng::Texture> makeSpriteTexture(eng::FilterMode filter) {
    auto texture = std::make_unique<eng::Texture>(kSpriteSize, kSpriteSize, "bench sprite");
    texture->setFilterMode(filter);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            // Alpha varies over the sprite so every pixel takes the blending path (1..254).
            texture->setPixel(x, y, eng::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128,
                                                static_cast<std::uint8_t>(1 + (x + y) % 254)));
    return texture;
}

std::vector<eng::DrawCommand> spriteCommands(const eng::Texture& texture) {
    std::vector<eng::DrawCommand> cmds;
    for (int i = 0; i < kSpritesPerIteration; ++i) {
        // Whole sprites spread over the frame at non-integer positions.
        const float x = static_cast<float>((i * 197) % (kWidth - kSpriteSize)) + 0.37f;
        const float y = static_cast<float>((i * 113) % (kHeight - kSpriteSize)) + 0.61f;
        cmds.push_back(eng::DrawCommand::quad(&texture, eng::Affine2{}, {x, y, kSpriteSize, kSpriteSize}, {0, 0, 1, 1},
                                              {255, 255, 255, 255}));
    }
    return cmds;
}

BENCHMARK(carwash::bench::BM_FrameBufferCopy)->Name("BM_FrameBufferCopy");

void drawSprites(benchmark::State& state, eng::FilterMode filter) {
    eng::SoftwareRenderBackend renderer(kWidth, kHeight);
    renderer.clear(eng::Color::black());
    const auto texture = makeSpriteTexture(filter);
    const std::vector<eng::DrawCommand> cmds = spriteCommands(*texture);
    for (auto _ : state) {
        renderer.draw(cmds);
        benchmark::DoNotOptimize(renderer.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSpritesPerIteration);
}

void BM_SoftwareSpritesBilinear(benchmark::State& state) { drawSprites(state, eng::FilterMode::Bilinear); }
void BM_SoftwareSpritesPoint(benchmark::State& state) { drawSprites(state, eng::FilterMode::Point); }
BENCHMARK(BM_SoftwareSpritesBilinear);
BENCHMARK(BM_SoftwareSpritesPoint);

/// Prints the usual table, then each sprite benchmark as a ratio to the frame copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            secondsPerIteration_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto copy = secondsPerIteration_.find("BM_FrameBufferCopy");
        if (copy == secondsPerIteration_.end()) return;
        const double copiesPerSecond = 1.0 / copy->second;
        std::printf("\nframe buffer copies (1280x720 RGBA8) per second: %.0f\n", copiesPerSecond);
        for (const auto& [name, seconds] : secondsPerIteration_) {
            if (name == copy->first) continue;
            const double spritesPerSecond = kSpritesPerIteration / seconds;
            std::printf("%s: %.0f sprites (256x256, blended) per second = %.3f sprites per frame copy "
                        "(one sprite costs %.2f frame copies)\n",
                        name.c_str(), spritesPerSecond, spritesPerSecond / copiesPerSecond,
                        copiesPerSecond / spritesPerSecond);
        }
    }

private:
    std::map<std::string, double> secondsPerIteration_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
