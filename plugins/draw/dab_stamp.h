#pragma once
// A round brush tip of one radius with a soft edge, as coverage 0..255, and
// the per-pixel operations the drawing engine runs under it. A stroke is a
// row of stamps no more than a quarter radius apart, so it has no gaps.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace drawplugin {

/// Asks the cache for `bytes` from `p` ahead of use: a dab's rows lie a canvas width apart, a
/// stride the hardware does not guess in time from a few dozen short runs.
inline void PrefetchRun(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t i = 0; i < bytes; i += 64) __builtin_prefetch(c + i, 1);
    __builtin_prefetch(c + bytes - 1, 1);
}
/// How many rows ahead a dab's rows are prefetched.
constexpr int kPrefetchRows = 8;

/// A plane of 8-bit values, row 0 at the bottom.
struct A8Plane {
    int width = 0, height = 0;
    std::vector<std::uint8_t> values;

    void reset(int w, int h, std::uint8_t value) {
        width = w;
        height = h;
        values.assign(static_cast<std::size_t>(w) * h, value);
    }
    std::uint8_t* row(int y) { return values.data() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* row(int y) const { return values.data() + static_cast<std::size_t>(y) * width; }
    std::uint8_t at(int x, int y) const { return row(y)[x]; }
};

/// Per row, the columns changed since the last composite.
class DirtySpans {
public:
    void reset(int width, int height);
    void add(int y, int x0, int x1);
    void addRows(int y0, int y1);
    bool empty() const { return firstRow > lastRow; }
    int firstRow = 0, lastRow = -1;
    std::vector<int> lo, hi;
    void clear();

private:
    int width_ = 0;
};

class DabStamp {
public:
    /// Radius in pixels (at least 1); the outer quarter of it fades out. `strength` (of 255)
    /// scales the coverage: a weaker tip takes that share off per dab where an erase would take all.
    explicit DabStamp(float radius, std::uint8_t strength = 255);

    float radius() const { return radius_; }
    int size() const { return size_; }
    /// Row y of the coverage; each row runs on with kRowPad zeros, so a row can be read in whole
    /// 16-byte groups past its end (no coverage there: nothing changes).
    const std::uint8_t* row(int y) const { return coverage_.data() + static_cast<std::size_t>(y) * stride(); }
    static constexpr int kRowPad = 16;

    /// plane *= (1 - coverage) under the stamp centred at (cx, cy); `spans` get the changed columns.
    /// Returns how much coverage the plane lost (the sum over its values).
    std::uint32_t erase(A8Plane& plane, int cx, int cy, DirtySpans* spans) const;
    /// A partial erase: plane *= (1 - coverage × strength), where the strength is `base` / 255
    /// and rises to full where `guide` (same size, may be null) is full. Returns the coverage lost.
    std::uint32_t loosen(A8Plane& plane, const A8Plane* guide, unsigned base, int cx, int cy, DirtySpans* spans) const;
    /// plane = max(plane, coverage × clip) under the stamp; `clip` may be null. Returns the coverage gained.
    std::uint32_t raise(A8Plane& plane, const A8Plane* clip, int cx, int cy, DirtySpans* spans) const;

    /// Visits the stamp's rows clipped to a w × h area: fn(y, x0, x1, coverage at x0).
    template <class Fn> void forEachRow(int w, int h, int cx, int cy, Fn&& fn) const {
        const int half = size_ / 2;
        for (int sy = 0; sy < size_; ++sy) {
            const int y = cy - half + sy;
            if (y < 0 || y >= h) continue;
            // Only the chord of the circle on this row: the corners have no coverage.
            const int from = chordFrom_[static_cast<std::size_t>(sy)];
            int x0 = cx - half + from, sx0 = from;
            if (x0 < 0) {
                sx0 -= x0;
                x0 = 0;
            }
            const int x1 = std::min(w, cx - half + size_ - from);
            if (x0 >= x1) continue;
            fn(y, x0, x1, row(sy) + sx0);
        }
    }

private:
    int stride() const { return size_ + kRowPad; }
    float radius_;
    int size_;
    std::vector<std::uint8_t> coverage_;
    std::vector<int> chordFrom_; ///< per row, the first column with coverage (symmetric)
};

/// Centres of the stamps along a segment, at most `spacing` apart, the first
/// one excluded (it was stamped with the previous segment) unless `withStart`; never the same
/// pixel twice in a row.
std::vector<std::pair<int, int>> StrokePoints(float x0, float y0, float x1, float y1, float spacing, bool withStart);

} // namespace drawplugin
