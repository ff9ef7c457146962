/*
 * Blends one row of a surface in premultiplied 8-bit, starting from the picture or from a cached
 * row, and can convert the result to straight alpha. The per-pixel routine defines the result; the
 * SSE2 and AVX2 loops repeat its integer arithmetic on groups of four or eight pixels and fall
 * back to it at shape edges, under the water film and for leftover columns. Pattern positions are
 * carried from group to group, so they must advance even when a group takes the slow path. A
 * run-time CPU check picks the kernel table that callers get.
 */
#include "plugins/draw/layer_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__SSE2__)
#define DRAWPLUGIN_X86 1
#include <immintrin.h>
#endif

namespace drawplugin {
namespace {

using eng::Color32;

// Undoes premultiplication with rounding: a channel of 50 at alpha 100 becomes (50 * 255 + 50) /
// 100 = 128. The clamp at 255 covers a channel larger than its alpha. Alpha 0 is handled first,
// which also avoids dividing by zero.
inline Color32 Straight(Color32 p) {
    if (p.a == 255 || p.a == 0) return p.a ? p : Color32{0, 0, 0, 0};
    auto c = [&](unsigned v) { return static_cast<std::uint8_t>(std::min(255u, (v * 255 + p.a / 2) / p.a)); };
    return {c(p.r), c(p.g), c(p.b), p.a};
}

// The reference result for one column. The shape scales the layers' coverage but not the base, so
// at shape 128 a mask of 128 acts as 64 while the picture below keeps its own alpha. A cached
// `start` must be premultiplied and must already hold the layers below `from`.
inline Color32 OnePixel(const LayerRow& row, const Color32* start, int from, int to, bool straight, int x) {
    const unsigned s = row.shape[x];
    if (s == 0) return {0, 0, 0, 0};
    Color32 acc;
    if (start) acc = start[x];
    else {
        acc = row.picture[x];
        if (row.paint && row.paint[x].a) acc = Over(acc, row.paint[x], 255);
    }
    // Layers run from low to high because "over" depends on order. A layer without a pattern adds
    // nothing unless it is the water layer, which falls back to the film.
    for (int l = from; l < to; ++l) {
        const unsigned m = row.masks[l] ? row.masks[l][x] : 0;
        if (m == 0) continue;
        const unsigned k = s == 255 ? m : Mul255(m, s);
        if (row.patterns[l]) acc = Over(acc, row.patterns[l][x % row.patternWidth[l]], k);
        else if (l == kWaterLayer) acc = Over(acc, kWaterFilm, k);
    }
    return straight ? Straight(acc) : acc;
}

void ComposePlain(const LayerRow& row, const Color32* start, int from, int to, bool straight, Color32* out, int x0,
                  int x1) {
    for (int x = x0; x < x1; ++x) out[x] = OnePixel(row, start, from, to, straight, x);
}

#if defined(DRAWPLUGIN_X86)

// Tests N mask bytes at once; N must not exceed 8, the size of `v`. The memcpy allows a mask
// pointer of any alignment.
template <int N> inline bool AnySet(const std::uint8_t* p) {
    if (!p) return false;
    std::uint64_t v = 0;
    std::memcpy(&v, p, N);
    return v != 0;
}

// The layers in [from, to) with something on the row, and where each one's pattern is at
// column x, advanced group by group without a division.
struct ActiveLayers {
    int count = 0;
    int layer[kLayerCount] = {};
    const std::uint8_t* mask[kLayerCount] = {};
    const Color32* pattern[kLayerCount] = {}; ///< null: the water film
    int at[kLayerCount] = {}, width[kLayerCount] = {};
    // Null masks are left out here, so the group loops don't test for them again. The one modulo
    // per layer sets the starting phase, and `advance` keeps it from there.
    ActiveLayers(const LayerRow& row, int from, int to, int x) {
        for (int l = from; l < to; ++l)
            if (row.masks[l]) {
                layer[count] = l;
                mask[count] = row.masks[l];
                pattern[count] = row.patterns[l];
                width[count] = row.patterns[l] ? row.patternWidth[l] : 0;
                at[count] = width[count] ? x % width[count] : 0;
                ++count;
            }
    }
    // The loop subtracts more than once when a pattern is narrower than the step: width 5 at
    // column 3, advanced by 8, goes 11, 6, 1, the same as 11 % 5.
    void advance(int step) {
        for (int i = 0; i < count; ++i)
            if (const int w = width[i]) {
                at[i] += step;
                while (at[i] >= w) at[i] -= w;
            }
    }
};

// A group of N pixels goes the wide way when it lies wholly inside the shape and every layer
// on it has a pattern (the shape's edges and the water film go one by one).
template <int N> inline bool WideGroup(const LayerRow& row, const ActiveLayers& active, int x) {
    // Inside this run the shape is 255, so coverage needs no scaling and the wide code never reads
    // the shape. A row with no opaque run has 0..0 here and always fails the test.
    if (x < row.insideFrom || x + N > row.insideTo) return false;
    for (int i = 0; i < active.count; ++i)
        if (!active.pattern[i] && AnySet<N>(active.mask[i] + x)) return false;
    return true;
}

// A load begins at a column below the pattern's width and may run past it. With width 100 and
// start 98, eight pixels take columns 98 and 99, then six padding columns that repeat 0 to 5.
static_assert(kPatternPad >= 8, "a pattern row's padding covers the widest group");

// --- SSE2: four pixels per step, two in each 16-bit-lane register.

inline __m128i MulDiv255(__m128i a, __m128i b) {
    // The same rounding as Mul255 in unsigned 16-bit lanes. The largest case fits: 255 * 255 + 128
    // = 65153, and adding its high byte, 254, gives 65407.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i OverSse2(__m128i acc, __m128i src) {
    // Copies each pixel's alpha, its fourth word, over all four of its channels. `src` must
    // already be scaled by its coverage, since no coverage is applied here.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm_add_epi16(src, MulDiv255(acc, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

void ComposeSse2(const LayerRow& row, const Color32* start, int from, int to, bool straight, Color32* out, int x0,
                 int x1) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    ActiveLayers active(row, from, to, x0);
    int x = x0;
    // The pattern positions advance in the loop header, so the `continue` of the slow path keeps
    // them in step with x.
    for (; x + 4 <= x1; x += 4, active.advance(4)) {
        if (!WideGroup<4>(row, active, x)) {
            for (int i = 0; i < 4; ++i) out[x + i] = OnePixel(row, start, from, to, straight, x + i);
            continue;
        }
        __m128i lo, hi;
        if (start) {
            const __m128i s = load(start + x);
            lo = _mm_unpacklo_epi8(s, zero);
            hi = _mm_unpackhi_epi8(s, zero);
        } else {
            const __m128i pic = load(row.picture + x);
            lo = _mm_unpacklo_epi8(pic, zero);
            hi = _mm_unpackhi_epi8(pic, zero);
            // Paint is laid at full coverage without a multiply, since Mul255(v, 255) is v.
            // Unpainted pixels are all zero and leave the base unchanged, which matches the scalar
            // code's skip.
            if (row.paint) {
                const __m128i p = load(row.paint + x);
                lo = OverSse2(lo, _mm_unpacklo_epi8(p, zero));
                hi = OverSse2(hi, _mm_unpackhi_epi8(p, zero));
            }
        }
        for (int i = 0; i < active.count; ++i) {
            std::uint32_t m4;
            std::memcpy(&m4, active.mask[i] + x, 4);
            // This skip also guards the load below: a layer with a null pattern gets this far only
            // with an empty mask, because WideGroup refuses the group otherwise.
            if (m4 == 0) continue;
            const __m128i w = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(m4)), zero);
            // Spreads four coverages over the channels: m0 m0 m1 m1 m2 m2 m3 m3 here, then four
            // copies of m0 and of m1 for `lo`, and of m2 and m3 for `hi`.
            const __m128i t = _mm_unpacklo_epi16(w, w);
            const __m128i pat = load(active.pattern[i] + active.at[i]);
            lo = OverSse2(lo, MulDiv255(_mm_unpacklo_epi8(pat, zero), _mm_unpacklo_epi32(t, t)));
            hi = OverSse2(hi, MulDiv255(_mm_unpackhi_epi8(pat, zero), _mm_unpackhi_epi32(t, t)));
        }
        const __m128i px = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), px);
        // The mask keeps one bit per pixel, that of its alpha byte. Four opaque pixels are already
        // straight, so the divisions are skipped.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(px, _mm_set1_epi8(-1))) & 0x8888;
        if (straight && opaque != 0x8888)
            for (int i = 0; i < 4; ++i) out[x + i] = Straight(out[x + i]);
    }
    for (; x < x1; ++x) out[x] = OnePixel(row, start, from, to, straight, x);
}

// --- AVX2: eight pixels per step. Unpack and pack work within 128-bit halves, so the pixel
// order survives as long as the coverage is spread the same way.

#define DRAWPLUGIN_AVX2 __attribute__((target("avx2")))

// The target attribute lets these functions use AVX2 while the rest of the file stays at the
// baseline. They may run only after the CPU check in bestLayerKernels.
DRAWPLUGIN_AVX2 inline __m256i MulDiv255Avx2(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
DRAWPLUGIN_AVX2 inline __m256i OverAvx2(__m256i acc, __m256i src) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm256_add_epi16(src, MulDiv255Avx2(acc, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

DRAWPLUGIN_AVX2 inline __m256i Load8(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

DRAWPLUGIN_AVX2 void ComposeAvx2(const LayerRow& row, const Color32* start, int from, int to, bool straight,
                                 Color32* out, int x0, int x1) {
    const __m256i zero = _mm256_setzero_si256();
    ActiveLayers active(row, from, to, x0);
    int x = x0;
    for (; x + 8 <= x1; x += 8, active.advance(8)) {
        if (!WideGroup<8>(row, active, x)) {
            for (int i = 0; i < 8; ++i) out[x + i] = OnePixel(row, start, from, to, straight, x + i);
            continue;
        }
        __m256i lo, hi;
        if (start) {
            const __m256i s = Load8(start + x);
            lo = _mm256_unpacklo_epi8(s, zero);
            hi = _mm256_unpackhi_epi8(s, zero);
        } else {
            const __m256i pic = Load8(row.picture + x);
            lo = _mm256_unpacklo_epi8(pic, zero);
            hi = _mm256_unpackhi_epi8(pic, zero);
            if (row.paint) {
                const __m256i p = Load8(row.paint + x);
                lo = OverAvx2(lo, _mm256_unpacklo_epi8(p, zero));
                hi = OverAvx2(hi, _mm256_unpackhi_epi8(p, zero));
            }
        }
        for (int i = 0; i < active.count; ++i) {
            std::uint64_t m8;
            std::memcpy(&m8, active.mask[i] + x, 8);
            if (m8 == 0) continue;
            // Pixel i's coverage in dword i, doubled into both 16-bit halves, then one word per
            // channel: pixels 0, 1 | 4, 5 for the low unpack, 2, 3 | 6, 7 for the high one.
            __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(m8)));
            c = _mm256_or_si256(c, _mm256_slli_epi32(c, 16));
            const __m256i pat = Load8(active.pattern[i] + active.at[i]);
            lo = OverAvx2(lo, MulDiv255Avx2(_mm256_unpacklo_epi8(pat, zero), _mm256_unpacklo_epi32(c, c)));
            hi = OverAvx2(hi, MulDiv255Avx2(_mm256_unpackhi_epi8(pat, zero), _mm256_unpackhi_epi32(c, c)));
        }
        const __m256i px = _mm256_packus_epi16(lo, hi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), px);
        const unsigned opaque =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(px, _mm256_set1_epi8(-1)))) & 0x88888888u;
        if (straight && opaque != 0x88888888u)
            for (int i = 0; i < 8; ++i) out[x + i] = Straight(out[x + i]);
    }
    // Up to seven columns remain. ComposeSse2 works out the pattern phases afresh from x, so
    // nothing has to be handed over.
    if (x < x1) ComposeSse2(row, start, from, to, straight, out, x, x1);
}

constexpr LayerKernels kSse2{"sse2", &ComposeSse2};
constexpr LayerKernels kAvx2{"avx2", &ComposeAvx2};

#endif

constexpr LayerKernels kPlain{"plain", &ComposePlain};

} // namespace

// Premultiplied by its alpha of 110, which gives 55, 90, 110, 110; Over expects its source in that
// form.
const Color32 kWaterFilm = {static_cast<std::uint8_t>(Mul255(0x7F, 110)), static_cast<std::uint8_t>(Mul255(0xD1, 110)),
                            static_cast<std::uint8_t>(Mul255(0xFF, 110)), 110};

const LayerKernels& plainLayerKernels() { return kPlain; }

std::vector<const LayerKernels*> layerKernelVariants() {
    std::vector<const LayerKernels*> all{&kPlain};
#if defined(DRAWPLUGIN_X86)
    all.push_back(&kSse2);
    // Asks bestLayerKernels instead of testing the CPU again, so the list can't offer AVX2 where
    // the selection would refuse it.
    if (&bestLayerKernels() == &kAvx2) all.push_back(&kAvx2);
#endif
    return all;
}

const LayerKernels& bestLayerKernels() {
#if defined(DRAWPLUGIN_X86)
    // The local static is initialised on the first call, and later calls reuse the reference.
    static const LayerKernels& best = [] () -> const LayerKernels& {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? kAvx2 : kSse2;
    }();
    return best;
#else
    return kPlain;
#endif
}

} // namespace drawplugin
