#pragma once
// The software renderer's row kernels: whole rows of pixels at a time, SIMD where the CPU has it.
// SSE2 is the floor on x86-64; AVX2 variants are picked at run time where the CPU offers them
// (other CPUs get plain C++). Every variant gives bit-identical results: the same integer
// formulas, only more pixels per instruction.
//
// Pixels travel as 32-bit words holding the bytes R, G, B, A in memory order.
#include <cstdint>

#include "engine/render/color32.h"

namespace eng::raster {

struct RowKernels {
    const char* name;
    /// "Source over" with straight alpha of `count` source pixels onto `dst`:
    /// rgb = round(s·a + d·(255 − a)) / 255, alpha = round(a·255 + d·(255 − a)) / 255.
    /// Groups of fully opaque pixels are stored, fully transparent ones skipped (same result).
    void (*blend)(Color32* dst, const std::uint32_t* src, int count);
    /// out = round(in × tint / 255) per channel (`in` and `out` may be the same).
    void (*modulate)(std::uint32_t* out, const std::uint32_t* in, int count, Color32 tint);
    /// Vertical bilinear step: out = (bottom·(256 − fy) + top·fy) >> 8 per channel, fy in 0..256.
    void (*lerpRows)(std::uint32_t* out, const Color32* bottom, const Color32* top, int count, std::uint32_t fy);
};

/// The fastest kernels this CPU runs (chosen once).
const RowKernels& bestKernels();
/// The SSE2 (or, off x86, plain) kernels.
const RowKernels& baseKernels();
/// The AVX2 kernels, or nullptr when the CPU lacks AVX2.
const RowKernels* avx2Kernels();

/// One pixel "source over" (the formula of RowKernels::blend).
std::uint32_t blendPixel(std::uint32_t src, std::uint32_t dst);
/// One pixel times a tint (the formula of RowKernels::modulate).
std::uint32_t modulatePixel(std::uint32_t texel, Color32 tint);
/// Per channel (a·(256 − f) + b·f) >> 8, f in 0..256.
std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f);

} // namespace eng::raster
