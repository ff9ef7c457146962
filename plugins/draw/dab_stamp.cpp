/*
 * Builds a soft round brush tip once and applies it to 8-bit planes by erasing, loosening or
 * raising their values. The constructor fills the coverage table and the chord of each row;
 * forEachRow then hands clipped rows to the three operations, which take 16 pixels at a time with
 * SSE2 and finish the remainder singly with the same rounding. Each returns the summed change, so
 * a caller can keep a running total, and can report columns to DirtySpans. StrokePoints supplies
 * the stamp centres along a segment.
 */
#include "plugins/draw/dab_stamp.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace drawplugin {

// An untouched row holds lo = width and hi = 0, an inverted range, so the first min and max in add
// take over the new columns directly.
void DirtySpans::reset(int width, int height) {
    width_ = width;
    lo.assign(static_cast<std::size_t>(height), width);
    hi.assign(static_cast<std::size_t>(height), 0);
    firstRow = 0;
    lastRow = -1;
}

// Resets only the rows between firstRow and lastRow, so the cost follows the area touched and not
// the plane's height. Code that writes lo or hi without going through add would leave stale rows
// behind.
void DirtySpans::clear() {
    for (int y = std::max(0, firstRow); y <= lastRow; ++y) {
        lo[static_cast<std::size_t>(y)] = width_;
        hi[static_cast<std::size_t>(y)] = 0;
    }
    firstRow = 0;
    lastRow = -1;
}

// Widens row y to cover columns x0 up to but not including x1. Two separate ranges merge into one:
// 10..20 and 50..60 give 10..60, including the unchanged columns between them.
void DirtySpans::add(int y, int x0, int x1) {
    if (y < 0 || y >= static_cast<int>(lo.size()) || x0 >= x1) return;
    auto& l = lo[static_cast<std::size_t>(y)];
    auto& h = hi[static_cast<std::size_t>(y)];
    l = std::min(l, std::max(0, x0));
    h = std::max(h, std::min(width_, x1));
    // The empty state has firstRow = 0, so taking the minimum here would wrongly start at row 0: a
    // first change on row 40 must give 40..40, not 0..40.
    if (empty()) firstRow = lastRow = y;
    else {
        firstRow = std::min(firstRow, y);
        lastRow = std::max(lastRow, y);
    }
}

// Here y1 is included, whereas the column end passed to add is excluded.
void DirtySpans::addRows(int y0, int y1) {
    for (int y = std::max(0, y0); y <= y1 && y < static_cast<int>(lo.size()); ++y) add(y, 0, width_);
}

// Full coverage reaches to three quarters of the radius and then falls off along a smoothstep. For
// radius 10 the table is 21 wide and the soft band 2.5: distance 7.5 still gives 255, 8.75 gives t
// = 0.5 and so 128, and 10 gives 0. For small radii the band is held at one pixel, which also
// keeps the division defined.
DabStamp::DabStamp(float radius, std::uint8_t strength) : radius_(std::max(1.0f, radius)) {
    size_ = static_cast<int>(std::ceil(radius_)) * 2 + 1;
    coverage_.assign(static_cast<std::size_t>(stride()) * size_, 0);
    const float c = static_cast<float>(size_ / 2);
    const float soft = std::max(1.0f, radius_ * 0.25f);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            const float t = std::clamp((radius_ - d) / soft, 0.0f, 1.0f);
            const float smooth = t * t * (3 - 2 * t);
            const unsigned full = static_cast<unsigned>(std::lround(smooth * 255));
            const unsigned scaled = full * strength + 128; // round(full * strength / 255)
            coverage_[static_cast<std::size_t>(y) * stride() + x] = static_cast<std::uint8_t>((scaled + (scaled >> 8)) >> 8);
        }
    // The initial value marks a row without coverage. At size 21 it is 11, which makes forEachRow
    // compute x0 = cx + 1 and x1 = cx, and the row is skipped.
    chordFrom_.assign(static_cast<std::size_t>(size_), size_ / 2 + 1);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x <= size_ / 2; ++x)
            if (coverage_[static_cast<std::size_t>(y) * stride() + x]) {
                chordFrom_[static_cast<std::size_t>(y)] = x;
                break;
            }
}

namespace {
// a * b / 255, rounded, for 16-bit lanes holding 0..255.
inline __m128i MulDiv255(__m128i a, __m128i b) {
    // Stays within unsigned 16 bits: 255 * 255 + 128 is 65153, and adding its high byte 254 gives
    // 65407, which shifts down to 255. The shifts must be logical, since these values exceed the
    // signed range.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline std::uint8_t MulDiv255(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}
} // namespace

std::uint32_t DabStamp::erase(A8Plane& plane, int cx, int cy, DirtySpans* spans) const {
    std::uint32_t removed = 0;
    forEachRow(plane.width, plane.height, cx, cy, [&](int y, int x0, int x1, const std::uint8_t* cov) {
        std::uint8_t* dst = plane.row(y) + x0;
        // Whole groups of 16 where the plane's row has room: the padding's zero coverage keeps
        // the extra columns as they are.
        const int rounded = (x1 - x0 + 15) / 16 * 16;
        // With x0 = 5 and x1 = 25 the 20 columns round up to 32. A plane 100 wide has room for
        // them, but one 30 wide does not, so n stays 20: one group of 16 and four single pixels.
        const int n = x0 + rounded <= plane.width ? rounded : x1 - x0;
        // This row's x0 and n stand in for the later row's own run, which may differ by a few
        // columns; a prefetch need not be exact.
        if (y + kPrefetchRows < plane.height) PrefetchRun(plane.row(y + kPrefetchRows) + x0, static_cast<std::size_t>(n));
        // Only the columns whose value changed need composing again (clean ground stays as it is).
        int first = n, last = -1;
        int i = 0;
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        __m128i sums = zero; // what the row lost, in two 64-bit lanes (the result never exceeds d)
        for (; i + 16 <= n; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(d, zero)) == 0xFFFF) continue; // clean already
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + i));
            const __m128i lo = MulDiv255(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, _mm_unpacklo_epi8(c, zero)));
            const __m128i hi = MulDiv255(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, _mm_unpackhi_epi8(c, zero)));
            const __m128i result = _mm_packus_epi16(lo, hi);
            const unsigned changed = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(result, d))) & 0xFFFFu;
            if (!changed) continue;
            sums = _mm_add_epi64(sums, _mm_sad_epu8(d, result));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), result);
            // Each bit of changed is one column of the group. With i = 16 and bits 4 and 5 set,
            // first becomes 20 and last 21. Groups run left to right, so last can simply be
            // overwritten.
            first = std::min(first, i + __builtin_ctz(changed));
            last = i + 31 - __builtin_clz(changed);
        }
        for (; i < n; ++i) {
            // A value of 200 under coverage 128 becomes 200 * 127 / 255, rounded to 100.
            const std::uint8_t v = MulDiv255(dst[i], 255u - cov[i]);
            // Rounding can give a faint value back unchanged, such as 1 under coverage 10; it then
            // adds nothing to the sum or the span.
            if (v == dst[i]) continue;
            removed += dst[i] - v;
            dst[i] = v;
            first = std::min(first, i);
            last = i;
        }
        // The byte differences were summed separately for the lower and upper eight columns, so
        // both halves are added.
        removed += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        if (spans && last >= first) spans->add(y, x0 + first, x0 + last + 1);
    });
    return removed;
}

// Works like erase, but each pixel's coverage is first scaled by a strength between base and 255.
// With base 51 and full coverage, a value of 200 drops to 160 where the guide is 0 and to 0 where
// the guide is 255. Without a guide, base applies everywhere.
std::uint32_t DabStamp::loosen(A8Plane& plane, const A8Plane* guide, unsigned base, int cx, int cy,
                               DirtySpans* spans) const {
    std::uint32_t removed = 0;
    // Keeps 255 - base from wrapping around, as both are unsigned.
    base = std::min(base, 255u);
    // The guide is read at the plane's own coordinates, so one of another size could be read out
    // of bounds; it is ignored instead.
    if (guide && (guide->width != plane.width || guide->height != plane.height)) guide = nullptr;
    forEachRow(plane.width, plane.height, cx, cy, [&](int y, int x0, int x1, const std::uint8_t* cov) {
        std::uint8_t* dst = plane.row(y) + x0;
        const std::uint8_t* with = guide ? guide->row(y) + x0 : nullptr;
        // Whole groups of 16 where the rows have room, as erase does (zero coverage past the chord).
        const int rounded = (x1 - x0 + 15) / 16 * 16;
        const int n = x0 + rounded <= plane.width ? rounded : x1 - x0;
        int first = n, last = -1;
        int i = 0;
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        const __m128i baseV = _mm_set1_epi16(static_cast<short>(base));
        const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - base));
        __m128i sums = zero;
        for (; i + 16 <= n; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(d, zero)) == 0xFFFF) continue; // nothing left here
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + i));
            __m128i sLo = baseV, sHi = baseV;
            if (with) {
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(with + i));
                // Cannot pass 255, because the guide only shares out what base leaves: base 51
                // with guide 128 gives 51 + 102 = 153.
                sLo = _mm_add_epi16(baseV, MulDiv255(_mm_unpacklo_epi8(g, zero), rest));
                sHi = _mm_add_epi16(baseV, MulDiv255(_mm_unpackhi_epi8(g, zero), rest));
            }
            const __m128i kLo = MulDiv255(_mm_unpacklo_epi8(c, zero), sLo);
            const __m128i kHi = MulDiv255(_mm_unpackhi_epi8(c, zero), sHi);
            const __m128i lo = MulDiv255(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, kLo));
            const __m128i hi = MulDiv255(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, kHi));
            const __m128i result = _mm_packus_epi16(lo, hi);
            const unsigned changed = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(result, d))) & 0xFFFFu;
            if (!changed) continue;
            sums = _mm_add_epi64(sums, _mm_sad_epu8(d, result));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), result);
            first = std::min(first, i + __builtin_ctz(changed));
            last = i + 31 - __builtin_clz(changed);
        }
        for (; i < n; ++i) {
            if (!dst[i] || !cov[i]) continue;
            const unsigned strength = with ? base + MulDiv255(255u - base, with[i]) : base;
            const std::uint8_t v = MulDiv255(dst[i], 255u - MulDiv255(cov[i], strength));
            if (v == dst[i]) continue;
            removed += dst[i] - v;
            dst[i] = v;
            first = std::min(first, i);
            last = i;
        }
        removed += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        if (spans && last >= first) spans->add(y, x0 + first, x0 + last + 1);
    });
    return removed;
}

// Takes the maximum instead of adding, so repeated dabs on one spot do not build up beyond the
// tip's own coverage. Coverage 200 under clip 128 offers 100: a value of 90 rises to 100 and
// counts 10, while 120 stays.
std::uint32_t DabStamp::raise(A8Plane& plane, const A8Plane* clip, int cx, int cy, DirtySpans* spans) const {
    std::uint32_t added = 0;
    // A clip of another size is dropped, and the dab is then applied unclipped.
    if (clip && (clip->width != plane.width || clip->height != plane.height)) clip = nullptr;
    forEachRow(plane.width, plane.height, cx, cy, [&](int y, int x0, int x1, const std::uint8_t* cov) {
        std::uint8_t* dst = plane.row(y) + x0;
        const std::uint8_t* mask = clip ? clip->row(y) + x0 : nullptr;
        const int rounded = (x1 - x0 + 15) / 16 * 16;
        const int n = x0 + rounded <= plane.width ? rounded : x1 - x0;
        int i = 0;
        const __m128i zero = _mm_setzero_si128();
        __m128i sums = zero;
        for (; i + 16 <= n; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + i));
            if (mask) {
                const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
                v = _mm_packus_epi16(MulDiv255(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(m, zero)),
                                     MulDiv255(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(m, zero)));
            }
            const __m128i r = _mm_max_epu8(d, v);
            // r is never below d, so the absolute difference is exactly the gain.
            sums = _mm_add_epi64(sums, _mm_sad_epu8(r, d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
        }
        for (; i < n; ++i) {
            const std::uint8_t v = mask ? MulDiv255(cov[i], mask[i]) : cov[i];
            if (v <= dst[i]) continue;
            added += v - dst[i];
            dst[i] = v;
        }
        added += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        // Unlike erase, this reports the whole chord even where no value rose. It passes x1 and
        // not the rounded end, since the padding columns add nothing.
        if (spans) spans->add(y, x0, x1);
    });
    return added;
}

std::vector<std::pair<int, int>> StrokePoints(float x0, float y0, float x1, float y1, float spacing, bool withStart) {
    std::vector<std::pair<int, int>> points;
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Rounding the step count up keeps the spacing within its limit before pixel rounding: length
    // 10 at spacing 4 gives 3 steps, so a line from x = 0 to 10 yields 3, 7 and 10. The lower
    // bounds avoid dividing by zero, and a segment of no length still yields its one point.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(0.5f, spacing))));
    for (int i = withStart ? 0 : 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const std::pair<int, int> point{static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                                        static_cast<int>(std::lround(y0 + (y1 - y0) * t))};
        // A touch-down (both ends on one pixel) or a step shorter than a pixel would stamp the
        // same spot twice: a stronger edge where the finger only landed.
        if (points.empty() || points.back() != point) points.push_back(point);
    }
    return points;
}

} // namespace drawplugin
