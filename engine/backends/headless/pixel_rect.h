#pragma once
// A rectangle of whole frame pixels, rows counted from the bottom like the frame's.
namespace eng {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    int xMax() const { return x + w; }
    int yMax() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool overlaps(const PixelRect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    /// The pixels in both (empty when they do not overlap).
    PixelRect intersection(const PixelRect& o) const {
        const int x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        const int x1 = xMax() < o.xMax() ? xMax() : o.xMax(), y1 = yMax() < o.yMax() ? yMax() : o.yMax();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace eng
