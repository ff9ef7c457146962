#pragma once
// A rectangle of whole frame pixels, rows counted from the bottom like the frame's.
namespace eng {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    int xMax() const { return x + w; }
    int yMax() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool overlaps(const PixelRect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    bool operator==(const PixelRect&) const = default;
};

} // namespace eng
