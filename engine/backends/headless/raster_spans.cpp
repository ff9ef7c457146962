#include "engine/backends/headless/raster_spans.h"

#include <algorithm>
#include "engine/core/std_compat.h"

// SSE2 on x86-64, and in the browser as wasm SIMD (the compiler maps SSE2 onto it).
#if (defined(__x86_64__) || defined(__wasm_simd128__)) && defined(__SSE2__)
#include <emmintrin.h>
#define CARWASH_SPANS_SSE2 1
#endif

namespace eng::raster {

namespace {

using i64 = std::int64_t;
using u32 = std::uint32_t;

/// Pixels per chunk: sampled into a buffer on the stack, then tinted and blended in one pass.
constexpr int kChunk = 256;
/// Texture columns a chunk may lerp at once (rows shrunk by more than 2× sample per pixel).
constexpr int kMaxColumns = 2 * kChunk + 2;

inline u32 load(const Color32& c) { return eng::bitCast<u32>(c); }
inline int clampTo(i64 x, int lo, int hi) { return static_cast<int>(std::clamp<i64>(x, lo, hi)); }

// --- per-pixel samplers (the reference spans, and the fast spans' rotated rows)

struct FlatSampler {
    static u32 at(const Source& s, i64, i64) { return load(s.tint); }
};

struct NearestSampler {
    static u32 at(const Source& s, i64 u, i64 v) {
        const int x = clampTo(u >> 16, s.minX, s.maxX);
        const int y = clampTo(v >> 16, s.minY, s.maxY);
        return load(s.texels[y * s.stride + x]);
    }
};

struct BilinearSampler {
    static u32 at(const Source& s, i64 u, i64 v) {
        // Texel centres sit half a texel in.
        u -= 32768;
        v -= 32768;
        const i64 ux = u >> 16, vy = v >> 16;
        const u32 fx = static_cast<u32>((u >> 8) & 255);
        const u32 fy = static_cast<u32>((v >> 8) & 255);
        const int x0 = clampTo(ux, s.minX, s.maxX);
        const int x1 = clampTo(ux + 1, s.minX, s.maxX);
        const Color32* row0 = s.texels + clampTo(vy, s.minY, s.maxY) * s.stride;
        const Color32* row1 = s.texels + clampTo(vy + 1, s.minY, s.maxY) * s.stride;
        // Rows first, then columns.
        return lerpPixel(lerpPixel(load(row0[x0]), load(row1[x0]), fy), lerpPixel(load(row0[x1]), load(row1[x1]), fy),
                         fx);
    }
};

#if defined(CARWASH_SPANS_SSE2)
/// The bilinear sampler of the fast spans where they sample pixel by pixel (rotated rows, rows
/// shrunk a lot): the same sums in 16-bit lanes.
struct BilinearSamplerSse2 {
    static u32 at(const Source& s, i64 u, i64 v) {
        u -= 32768;
        v -= 32768;
        const i64 ux = u >> 16, vy = v >> 16;
        const short fx = static_cast<short>((u >> 8) & 255), fy = static_cast<short>((v >> 8) & 255);
        const int x0 = clampTo(ux, s.minX, s.maxX), x1 = clampTo(ux + 1, s.minX, s.maxX);
        const Color32* row0 = s.texels + clampTo(vy, s.minY, s.maxY) * s.stride;
        const Color32* row1 = s.texels + clampTo(vy + 1, s.minY, s.maxY) * s.stride;
        // The two texels of a row side by side; lerp the rows, then the halves.
        const __m128i zero = _mm_setzero_si128();
        const __m128i bottom = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(load(row0[x1])), static_cast<int>(load(row0[x0]))), zero);
        const __m128i top = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(load(row1[x1])), static_cast<int>(load(row1[x0]))), zero);
        const __m128i column = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(256 - fy))),
                          _mm_mullo_epi16(top, _mm_set1_epi16(fy))),
            8);
        const short gx0 = static_cast<short>(256 - fx);
        const __m128i weighted = _mm_mullo_epi16(column, _mm_set_epi16(fx, fx, fx, fx, gx0, gx0, gx0, gx0));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
    }
};
using PerPixelBilinearSampler = BilinearSamplerSse2;
#else
using PerPixelBilinearSampler = BilinearSampler;
#endif

/// The reference: one pixel at a time, plain C++ throughout.
template <class Sampler, bool Tinted>
void referenceSpan(Color32* dst, int count, i64 u, i64 v, i64 du, i64 dv, const Source& src) {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        u32 texel = Sampler::at(src, u, v);
        if constexpr (Tinted) texel = modulatePixel(texel, src.tint);
        dst[i] = eng::bitCast<Color32>(blendPixel(texel, load(dst[i])));
    }
}

/// Tints (when asked) and blends one chunk of sampled texels.
template <bool Tinted>
inline void finishChunk(Color32* dst, const u32* texels, u32* scratch, int n, const Source& src) {
    if constexpr (Tinted) {
        src.kernels->modulate(scratch, texels, n, src.tint);
        texels = scratch;
    }
    src.kernels->blend(dst, texels, n);
}

template <class Sampler, bool Tinted>
void perPixelSpan(Color32* dst, int count, i64 u, i64 v, i64 du, i64 dv, const Source& src) {
    u32 texels[kChunk];
    for (int start = 0; start < count; start += kChunk) {
        const int n = std::min(kChunk, count - start);
        for (int i = 0; i < n; ++i, u += du, v += dv) texels[i] = Sampler::at(src, u, v);
        finishChunk<Tinted>(dst + start, texels, texels, n, src);
    }
}

void flatSpan(Color32* dst, int count, i64, i64, i64, i64, const Source& src) {
    u32 texels[kChunk];
    std::fill_n(texels, std::min(kChunk, count), load(src.tint));
    for (int start = 0; start < count; start += kChunk)
        src.kernels->blend(dst + start, texels, std::min(kChunk, count - start));
}

// --- the fast bilinear row: lerp the two texture rows, then weigh neighbours along the row

/// Where pixel `u` (16.16, already shifted by half a texel) reads in `cols`, which holds the
/// texture columns lo..hi (hi > lo): the left column's index and the right one's weight 0..256.
/// Clamped pixels read one column at full weight, as the reference's clamp does.
struct ColumnPick {
    int index;
    u32 weight;
};

inline ColumnPick pickColumns(i64 u, int lo, int hi, int minX, int maxX) {
    const i64 ux = u >> 16;
    if (ux < minX) return {0, 0};  // lo == minX here
    if (ux >= maxX) return {hi - 1 - lo, 256};  // hi == maxX here
    return {static_cast<int>(ux - lo), static_cast<u32>((u >> 8) & 255)};
}

/// The pixels i in [begin, end) of a row whose left column ux stays inside minX..maxX − 1, so
/// they need no clamp (u is monotonic along a row, so they are one run).
void unclampedRun(i64 u, i64 du, int n, int minX, int maxX, int& begin, int& end) {
    auto inside = [&](int i) {
        const i64 ux = (u + i * du) >> 16;
        return ux >= minX && ux < maxX;
    };
    begin = 0;
    while (begin < n && !inside(begin)) ++begin;
    end = n;
    while (end > begin && !inside(end - 1)) --end;
}

void weighColumns(u32* out, const u32* cols, int lo, int hi, int minX, int maxX, i64 u, i64 du, int n,
                  const RowKernels& kernels) {
    int begin = 0, end = 0;
    unclampedRun(u, du, n, minX, maxX, begin, end);
    auto clamped = [&](int i) {
        const ColumnPick p = pickColumns(u + i * du, lo, hi, minX, maxX);
        out[i] = lerpPixel(cols[p.index], cols[p.index + 1], p.weight);
    };
    for (int i = 0; i < begin; ++i) clamped(i);
    for (int i = end; i < n; ++i) clamped(i);
    if (begin >= end) return;
    i64 at = u + begin * du;
    if (du == 65536) {
        // Unscaled: one weight for the whole run, neighbours side by side, the rows kernel's formula.
        const int first = static_cast<int>((at >> 16) - lo);
        kernels.lerpRows(out + begin, reinterpret_cast<const Color32*>(cols + first),
                         reinterpret_cast<const Color32*>(cols + first + 1), end - begin,
                         static_cast<u32>((at >> 8) & 255));
        return;
    }
    // Relative to column lo, so the kernel reads cols[x] directly.
    kernels.weighColumns(out + begin, cols, at - (static_cast<i64>(lo) << 16), du, end - begin);
}

/// Unscaled rows with zero column weights: texel i is column clamp(first + i).
void copyColumns(u32* out, const u32* cols, int lo, int minX, int maxX, i64 first, int n) {
    for (int i = 0; i < n; ++i) out[i] = cols[clampTo(first + i, minX, maxX) - lo];
}

template <bool Tinted>
void bilinearSpan(Color32* dst, int count, i64 u, i64 v, i64 du, i64 dv, const Source& src) {
    if (dv != 0) {  // rotated: the texture row pair changes along the row
        perPixelSpan<PerPixelBilinearSampler, Tinted>(dst, count, u, v, du, dv, src);
        return;
    }
    u -= 32768;
    v -= 32768;
    const int y0 = clampTo(v >> 16, src.minY, src.maxY), y1 = clampTo((v >> 16) + 1, src.minY, src.maxY);
    const u32 fy = y0 == y1 ? 0 : static_cast<u32>((v >> 8) & 255);
    const Color32* row0 = src.texels + y0 * src.stride;
    const Color32* row1 = src.texels + y1 * src.stride;
    // Unscaled with whole-texel alignment: every column weight is zero.
    const bool copy = du == 65536 && ((u >> 8) & 255) == 0;

    u32 lerped[kMaxColumns];
    u32 texels[kChunk];
    for (int start = 0; start < count; start += kChunk, u += kChunk * du) {
        const int n = std::min(kChunk, count - start);
        const i64 uLast = u + (n - 1) * du;
        const int lo = clampTo(std::min(u, uLast) >> 16, src.minX, src.maxX);
        const int hi = clampTo((std::max(u, uLast) >> 16) + 1, src.minX, src.maxX);
        const int columns = hi - lo + 1;
        if (columns > kMaxColumns) {  // shrunk a lot: each pixel reads its own four texels
            perPixelSpan<PerPixelBilinearSampler, Tinted>(dst + start, n, u + 32768, v + 32768, du, 0, src);
            continue;
        }
        const u32* cols = reinterpret_cast<const u32*>(row0 + lo);
        if (fy != 0) {
            src.kernels->lerpRows(lerped, row0 + lo, row1 + lo, columns, fy);
            cols = lerped;
        }
        const u32* sampled = texels;
        if (copy) {
            const i64 first = u >> 16;
            if (first >= src.minX && first + n - 1 <= src.maxX) sampled = cols + (first - lo);  // straight from the row
            else copyColumns(texels, cols, lo, src.minX, src.maxX, first, n);
        } else if (hi == lo) {
            std::fill_n(texels, n, cols[0]);
        } else {
            weighColumns(texels, cols, lo, hi, src.minX, src.maxX, u, du, n, *src.kernels);
        }
        finishChunk<Tinted>(dst + start, sampled, texels, n, src);
    }
}

template <bool Tinted>
void nearestSpan(Color32* dst, int count, i64 u, i64 v, i64 du, i64 dv, const Source& src) {
    if (dv != 0) {
        perPixelSpan<NearestSampler, Tinted>(dst, count, u, v, du, dv, src);
        return;
    }
    const u32* row = reinterpret_cast<const u32*>(src.texels + clampTo(v >> 16, src.minY, src.maxY) * src.stride);
    u32 texels[kChunk];
    for (int start = 0; start < count; start += kChunk, u += kChunk * du) {
        const int n = std::min(kChunk, count - start);
        const i64 first = u >> 16;
        const u32* sampled = texels;
        if (du == 65536 && first >= src.minX && first + n - 1 <= src.maxX) {
            sampled = row + first;
        } else {
            i64 at = u;
            for (int i = 0; i < n; ++i, at += du) texels[i] = row[clampTo(at >> 16, src.minX, src.maxX)];
        }
        finishChunk<Tinted>(dst + start, sampled, texels, n, src);
    }
}

} // namespace

SpanFn pickSpan(const Source& src, bool fast) {
    const bool tinted = !(src.tint == Color32(255, 255, 255, 255));
    if (!fast) {
        if (!src.texels) return &referenceSpan<FlatSampler, false>;
        if (!src.bilinear) return tinted ? &referenceSpan<NearestSampler, true> : &referenceSpan<NearestSampler, false>;
        return tinted ? &referenceSpan<BilinearSampler, true> : &referenceSpan<BilinearSampler, false>;
    }
    if (!src.texels) return &flatSpan;
    if (!src.bilinear) return tinted ? &nearestSpan<true> : &nearestSpan<false>;
    return tinted ? &bilinearSpan<true> : &bilinearSpan<false>;
}

} // namespace eng::raster
