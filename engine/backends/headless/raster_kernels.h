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
    /// Horizontal bilinear step along a row: pixel i reads columns x and x + 1 of `cols`, with
    /// x = (at + i·du) >> 16 and f = ((at + i·du) >> 8) & 255 (16.16 positions), and gives
    /// (cols[x]·(256 − f) + cols[x + 1]·f) >> 8 per channel. Every x + 1 must lie inside `cols`.
    void (*weighColumns)(std::uint32_t* out, const std::uint32_t* cols, std::int64_t at, std::int64_t du, int count);
};

/// The fastest kernels this CPU runs (chosen once).
const RowKernels& bestKernels();
/// The SSE2 (or, off x86, plain) kernels.
const RowKernels& baseKernels();
/// The AVX2 kernels, or nullptr when the CPU lacks AVX2.
const RowKernels* avx2Kernels();

// Channel pairs R+B and G+A are worked on together in the 16-bit halves of a word: each
// product sum stays below 2^16, so no carry crosses into the next channel.
inline constexpr std::uint32_t kLowPair = 0x00FF00FFu;

/// Exact round(x / 255) for 0 <= x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// One pixel "source over" (the formula of RowKernels::blend).
inline std::uint32_t blendPixel(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24, ia = 255 - a;
    // With the source alpha byte set to 255, the alpha lane computes a + d·(1 − a) exactly.
    const std::uint32_t s = src | 0xFF000000u;
    std::uint32_t lo = (s & kLowPair) * a + (dst & kLowPair) * ia + 0x00800080u;
    lo = ((lo + ((lo >> 8) & kLowPair)) >> 8) & kLowPair;
    std::uint32_t hi = ((s >> 8) & kLowPair) * a + ((dst >> 8) & kLowPair) * ia + 0x00800080u;
    hi = (hi + ((hi >> 8) & kLowPair)) & ~kLowPair;
    return lo | hi;
}

/// One pixel times a tint (the formula of RowKernels::modulate).
inline std::uint32_t modulatePixel(std::uint32_t texel, Color32 tint) {
    const std::uint32_t r = div255((texel & 255) * tint.r), g = div255(((texel >> 8) & 255) * tint.g);
    const std::uint32_t b = div255(((texel >> 16) & 255) * tint.b), a = div255((texel >> 24) * tint.a);
    return r | (g << 8) | (b << 16) | (a << 24);
}

/// Per channel (a·(256 − f) + b·f) >> 8, f in 0..256.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t lo = (((a & kLowPair) * g + (b & kLowPair) * f) >> 8) & kLowPair;
    const std::uint32_t hi = (((a >> 8) & kLowPair) * g + ((b >> 8) & kLowPair) * f) & ~kLowPair;
    return lo | hi;
}

} // namespace eng::raster
