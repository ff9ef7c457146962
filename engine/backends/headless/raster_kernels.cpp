/*
 * Blends, tints and interpolates rows of 32-bit pixels, with one set of functions in plain C++,
 * one in SSE2 and one in AVX2, each set gathered in a table of function pointers. A caller gets a
 * table from one of the three accessors at the end and calls through it. Each SIMD kernel works
 * through whole groups of pixels and then handles the rest of the row, either with the scalar
 * function or through a padded buffer. All sets must stay bit-identical, so a change to a formula
 * has to be made in every one of them and in the per-pixel helpers.
 */
#include "engine/backends/headless/raster_kernels.h"

#include "engine/core/std_compat.h"
#include <cstring>

// SSE2 on x86-64, and in the browser as wasm SIMD (the compiler maps SSE2 onto it).
#if (defined(__x86_64__) || defined(__wasm_simd128__)) && defined(__SSE2__)
#include <emmintrin.h>
// Switches on the SIMD half below. The AVX2 part asks for x86-64 on top of it, so a wasm build
// gets the SSE2 kernels but no AVX2 table.
#define CARWASH_RASTER_SSE2 1
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng::raster {

namespace {

// The word keeps the colour's memory bytes, so on a little-endian CPU alpha lands in the top byte,
// where blendPixel looks for it.
inline std::uint32_t load(const Color32& c) { return eng::bitCast<std::uint32_t>(c); }
inline void store(Color32& c, std::uint32_t w) { c = eng::bitCast<Color32>(w); }

// --- plain C++: the tails of the SIMD loops, and the whole job off x86

void blendScalar(Color32* dst, const std::uint32_t* src, int count) {
    // There is no shortcut for opaque or transparent pixels here: at alpha 255 or 0 the formula
    // already gives exactly the source or the destination. A count of 0 does nothing, which the
    // SIMD loops rely on when a row divides evenly.
    for (int i = 0; i < count; ++i) store(dst[i], blendPixel(src[i], load(dst[i])));
}

void modulateScalar(std::uint32_t* out, const std::uint32_t* in, int count, Color32 tint) {
    for (int i = 0; i < count; ++i) out[i] = modulatePixel(in[i], tint);
}

void lerpRowsScalar(std::uint32_t* out, const Color32* bottom, const Color32* top, int count, std::uint32_t fy) {
    for (int i = 0; i < count; ++i) out[i] = lerpPixel(load(bottom[i]), load(top[i]), fy);
}

// The position is 16.16 fixed point: at = 98304 (1.5 texels) reads columns 1 and 2 with weight
// 128. Both columns are read even when the weight is 0, so the right one must exist too.
void weighColumnsScalar(std::uint32_t* out, const std::uint32_t* cols, std::int64_t at, std::int64_t du, int count) {
    for (int i = 0; i < count; ++i, at += du) {
        const std::uint32_t* pair = cols + (at >> 16);
        out[i] = lerpPixel(pair[0], pair[1], static_cast<std::uint32_t>((at >> 8) & 255));
    }
}

/// The two weights of a 16.16 position as one 32-bit word: 256 − f in the low half, f in the high.
inline int pairWeights(std::int64_t at) {
    // Only the top 8 of the 16 fraction bits are used, as in weighColumnsScalar. For f = 64 the
    // halves are 192 and 64; for f = 0 the low half is 256, which still fits a signed 16-bit lane.
    const int f = static_cast<int>((at >> 8) & 255);
    return (256 - f) | (f << 16);
}

#if defined(CARWASH_RASTER_SSE2)

// --- SSE2: four pixels per step, channels widened to 16-bit lanes

inline __m128i blend4(__m128i s, __m128i d) {
    // Blends four pixels by widening each byte to 16 bits, two pixels per half. The largest sum,
    // 255·255 + 128 = 65153, fits an unsigned lane, and so does the rounding term added after it;
    // this is why the shifts must be logical ones.
    const __m128i zero = _mm_setzero_si128();
    // The set intrinsic lists lanes from the highest down, so the 255s fall on lanes 7 and 3, the
    // alpha lanes of the two pixels.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto blend2 = [&](__m128i s16, __m128i d16) {
        // Copies each pixel's alpha into all four of its lanes. It has to happen before the alpha
        // lane of s16 is overwritten with 255 below.
        __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i ia = _mm_sub_epi16(all255, a);
        s16 = _mm_or_si128(s16, alphaLanes);  // alpha lane becomes a + d·(1 − a)
        // Example: s = 200, a = 128, d = 100 gives 25600 + 12700 + 128 = 38428; adding 38428 >> 8
        // = 150 and shifting by 8 gives 150, the rounded value of 38300 / 255.
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, ia)), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i lo = blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}

void blendSse2(Color32* dst, const std::uint32_t* src, int count) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        // The mask has one bit per byte, so 0xFFFF means that all four pixels are opaque. A single
        // pixel that is not sends the whole group on to the full formula.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        // The destination is neither read nor written here, since with alpha 0 the formula would
        // return it unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blend4(s, d));
    }
    // At most three pixels are left, and i already points past the finished groups.
    blendScalar(dst + i, src + i, count - i);
}

// Uses the same rounding division by 255 as div255, in 16-bit lanes. The tint must already be
// widened and laid out in the channel order of the unpacked pixels.
inline __m128i modulate4(__m128i p, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    auto mul2 = [&](__m128i p16) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(p16, tint16), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    return _mm_packus_epi16(mul2(_mm_unpacklo_epi8(p, zero)), mul2(_mm_unpackhi_epi8(p, zero)));
}

void modulateSse2(std::uint32_t* out, const std::uint32_t* in, int count, Color32 tint) {
    // Red is listed last and so sits in lane 0, matching the lowest byte of a pixel; the four
    // values repeat for the second pixel of each half.
    const __m128i tint16 = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The group was loaded in full before this store, so in and out may be the same row.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), modulate4(p, tint16));
    }
    modulateScalar(out + i, in + i, count - i, tint);
}

void lerpRowsSse2(std::uint32_t* out, const Color32* bottom, const Color32* top, int count, std::uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    // The weights add up to 256, so a channel's sum is at most 255·256 = 65280 and fits the lane.
    // The result is cut off, not rounded: 10 and 20 with fy = 64 give (1920 + 1280) >> 8 = 12.
    const __m128i wTop = _mm_set1_epi16(static_cast<short>(fy));
    const __m128i wBottom = _mm_set1_epi16(static_cast<short>(256 - fy));
    auto lerp2 = [&](__m128i b16, __m128i t16) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(b16, wBottom), _mm_mullo_epi16(t16, wTop)), 8);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i lo = lerp2(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(t, zero));
        const __m128i hi = lerp2(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    lerpRowsScalar(out + i, bottom + i, top + i, count - i, fy);
}

void weighColumnsSse2(std::uint32_t* out, const std::uint32_t* cols, std::int64_t at, std::int64_t du, int count) {
    // Per pixel: the two texels' channels interleaved, weighed and summed by one multiply-add.
    const __m128i zero = _mm_setzero_si128();
    auto weigh = [&](std::int64_t x) {
        // Loads exactly eight bytes, the two neighbouring texels, so nothing beyond column x + 1
        // is touched.
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cols + (x >> 16)));
        // The bytes become R0 R1 G0 G1 B0 B1 A0 A1, each widened to 16 bits. The left texel is
        // first in each pair, to meet 256 − f in the low half of the weight word.
        const __m128i mixed = _mm_unpacklo_epi8(_mm_unpacklo_epi8(pair, _mm_srli_si128(pair, 4)), zero);
        return _mm_srli_epi32(_mm_madd_epi16(mixed, _mm_set1_epi32(pairWeights(x))), 8);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4, at += 4 * du) {
        // Each weighed pixel fills four 32-bit lanes with values up to 255, so the two packing
        // steps only narrow them and do not saturate.
        const __m128i p01 = _mm_packs_epi32(weigh(at), weigh(at + du));
        const __m128i p23 = _mm_packs_epi32(weigh(at + 2 * du), weigh(at + 3 * du));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(p01, p23));
    }
    // The loop moved at along with i, so the scalar function carries on from the right position.
    weighColumnsScalar(out + i, cols, at, du, count - i);
}

#if defined(__x86_64__)
// --- AVX2: eight pixels per step. Unpack and pack both work within 128-bit halves, so pixel
// order is kept without shuffles.

#define CARWASH_AVX2 __attribute__((target("avx2")))
// A lambda's body is a function of its own, so the attribute is put on it as well as on the
// function around it.
#define CARWASH_AVX2_LAMBDA __attribute__((target("avx2")))

// The attribute lets these functions use AVX2 while the rest is built for the baseline CPU, so
// they may run only after the CPU check. The steps are those of blend2 in blend4, on four pixels.
CARWASH_AVX2 inline __m256i blendWide(__m256i s16, __m256i d16) {
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i a = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    s16 = _mm256_or_si256(s16, alphaLanes);
    const __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, ia)),
                                       _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

CARWASH_AVX2 inline __m256i blend8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = blendWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = blendWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    return _mm256_packus_epi16(lo, hi);
}

CARWASH_AVX2 void blendAvx2(Color32* dst, const std::uint32_t* src, int count) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        // All 32 mask bits set read as the int −1, which here means eight matching pixels.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), blend8(s, d));
    }
    if (i < count) {  // the tail through a small buffer, so no SSE code runs between AVX code
        const int n = count - i;
        // The unused lanes are zero and only n pixels are copied back, so memory past the end of
        // the row is neither read nor written.
        alignas(32) std::uint32_t s[8] = {}, d[8] = {};
        std::memcpy(s, src + i, n * 4u);
        std::memcpy(d, dst + i, n * 4u);
        const __m256i r = blend8(_mm256_load_si256(reinterpret_cast<const __m256i*>(s)),
                                 _mm256_load_si256(reinterpret_cast<const __m256i*>(d)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(d), r);
        std::memcpy(dst + i, d, n * 4u);
    }
}

CARWASH_AVX2 inline __m256i modulateWide(__m256i p16, __m256i tint16) {
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(p16, tint16), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

CARWASH_AVX2 void modulateAvx2(std::uint32_t* out, const std::uint32_t* in, int count, Color32 tint) {
    // The tint is repeated in both 128-bit halves because the unpacking fills each half with two
    // whole pixels.
    const __m256i tint16 = _mm256_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a,
                                            tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    const __m256i zero = _mm256_setzero_si256();
    auto modulate8 = [&](__m256i p) CARWASH_AVX2_LAMBDA {
        return _mm256_packus_epi16(modulateWide(_mm256_unpacklo_epi8(p, zero), tint16),
                                   modulateWide(_mm256_unpackhi_epi8(p, zero), tint16));
    };
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), modulate8(p));
    }
    if (i < count) {
        const int n = count - i;
        alignas(32) std::uint32_t t[8] = {};
        std::memcpy(t, in + i, n * 4u);
        // The buffer serves as input and output; copying back n pixels leaves the padding behind.
        _mm256_store_si256(reinterpret_cast<__m256i*>(t), modulate8(_mm256_load_si256(reinterpret_cast<const __m256i*>(t))));
        std::memcpy(out + i, t, n * 4u);
    }
}

CARWASH_AVX2 inline __m256i lerpWide(__m256i b16, __m256i t16, __m256i wBottom, __m256i wTop) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(b16, wBottom), _mm256_mullo_epi16(t16, wTop)), 8);
}

CARWASH_AVX2 void lerpRowsAvx2(std::uint32_t* out, const Color32* bottom, const Color32* top, int count,
                               std::uint32_t fy) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wTop = _mm256_set1_epi16(static_cast<short>(fy));
    const __m256i wBottom = _mm256_set1_epi16(static_cast<short>(256 - fy));
    auto lerp8 = [&](__m256i b, __m256i t) CARWASH_AVX2_LAMBDA {
        const __m256i lo = lerpWide(_mm256_unpacklo_epi8(b, zero), _mm256_unpacklo_epi8(t, zero), wBottom, wTop);
        const __m256i hi = lerpWide(_mm256_unpackhi_epi8(b, zero), _mm256_unpackhi_epi8(t, zero), wBottom, wTop);
        return _mm256_packus_epi16(lo, hi);
    };
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), lerp8(b, t));
    }
    // The buffers also keep the full-width loads from reading past the end of either texture row.
    if (i < count) {
        const int n = count - i;
        alignas(32) std::uint32_t b[8] = {}, t[8] = {};
        std::memcpy(b, bottom + i, n * 4u);
        std::memcpy(t, top + i, n * 4u);
        const __m256i r = lerp8(_mm256_load_si256(reinterpret_cast<const __m256i*>(b)),
                                _mm256_load_si256(reinterpret_cast<const __m256i*>(t)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(b), r);
        std::memcpy(out + i, b, n * 4u);
    }
}

/// Two pixels per multiply-add: pixel a's texel pair in the low half, pixel b's in the high
/// half, each interleaved channel by channel with one byte shuffle.
CARWASH_AVX2 inline __m256i weighTwo(const std::uint32_t* cols, std::int64_t a, std::int64_t b) {
    // An index of −1 writes a zero byte, so the one shuffle interleaves the two texels and widens
    // them to 16 bits. Indices count within each 128-bit half, hence the same pattern twice.
    const __m256i interleave = _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1,  //
                                                0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m128i pairA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cols + (a >> 16)));
    const __m128i pairB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cols + (b >> 16)));
    // The cast leaves the upper half undefined; the insert then fills it with pixel b's pair.
    const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(pairA), pairB, 1);
    const __m256i weights = _mm256_set_m128i(_mm_set1_epi32(pairWeights(b)), _mm_set1_epi32(pairWeights(a)));
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(pairs, interleave), weights), 8);
}

CARWASH_AVX2 void weighColumnsAvx2(std::uint32_t* out, const std::uint32_t* cols, std::int64_t at, std::int64_t du,
                                   int count) {
    // Picks words 0, 4, 1, 5 from the packed order 0 2 0 2 | 1 3 1 3, which puts the four pixels
    // back in row order in the low half.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5);
    int i = 0;
    // One step gives four pixels, not eight, because each multiply-add holds only two pixels'
    // texel pairs.
    for (; i + 4 <= count; i += 4, at += 4 * du) {
        // Halves: (pixel 0, pixel 1) and (pixel 2, pixel 3); packed, the words come as 0 2 | 1 3.
        const __m256i packed = _mm256_packs_epi32(weighTwo(cols, at, at + du), weighTwo(cols, at + 2 * du, at + 3 * du));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(packed, packed), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
    weighColumnsScalar(out + i, cols, at, du, count - i);
}

#endif
// The entries are matched to the fields of RowKernels by position, so their order must follow the
// struct.
constexpr RowKernels kBase{"sse2", &blendSse2, &modulateSse2, &lerpRowsSse2, &weighColumnsSse2};
#if defined(__x86_64__)
constexpr RowKernels kAvx2{"avx2", &blendAvx2, &modulateAvx2, &lerpRowsAvx2, &weighColumnsAvx2};

bool cpuHasAvx2() {
    // Makes the feature query below valid even if the first call comes during static
    // initialisation.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

#else

// Has the same name as the SSE2 table, so baseKernels needs no condition of its own.
constexpr RowKernels kBase{"plain", &blendScalar, &modulateScalar, &lerpRowsScalar, &weighColumnsScalar};

#endif

} // namespace

const RowKernels& baseKernels() { return kBase; }

const RowKernels* avx2Kernels() {
#if defined(__x86_64__) && defined(__SSE2__)
    // The CPU is asked once, on the first call, and later calls reuse the answer. The condition
    // above names SSE2 as well because kAvx2 is defined only inside that branch.
    static const bool has = cpuHasAvx2();
    return has ? &kAvx2 : nullptr;
#else
    return nullptr;
#endif
}

const RowKernels& bestKernels() {
    // Binds to one of the constant tables, which live as long as the program, so callers may keep
    // the reference. A null from avx2Kernels falls back to the base table.
    static const RowKernels& best = avx2Kernels() ? *avx2Kernels() : baseKernels();
    return best;
}

} // namespace eng::raster
