#pragma once
// The baseline every benchmark here is shown against: one plain copy of a 1280 × 720 RGBA8
// frame buffer, measured in the same run, so figures compare across machines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/color32.h"

namespace carwash::bench {

inline void BM_FrameBufferCopy(benchmark::State& state) {
    constexpr int kWidth = 1280, kHeight = 720;
    std::vector<eng::Color32> source(static_cast<std::size_t>(kWidth) * kHeight, eng::Color32(1, 2, 3, 255));
    std::vector<eng::Color32> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(eng::Color32));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace carwash::bench
