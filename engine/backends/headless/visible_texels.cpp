#include "engine/backends/headless/visible_texels.h"

#include <algorithm>

namespace eng {

TexelBounds addVisibleRows(const Texture& texture, int first, int last, TexelBounds bounds) {
    const int w = texture.width();
    const Color32* pixels = texture.pixels().data();
    first = std::max(first, 0);
    last = std::min(last, texture.height() - 1);
    for (int y = first; y <= last; ++y) {
        const Color32* row = pixels + static_cast<std::size_t>(y) * w;
        int left = 0;
        while (left < w && row[left].a == 0) ++left;
        if (left == w) continue;  // a clear row
        // Only what lies right of the rectangle can widen it.
        int right = w - 1;
        while (right > left && right > bounds.x1 && row[right].a == 0) --right;
        if (bounds.empty()) bounds = {left, y, right, y};
        else bounds = {std::min(bounds.x0, left), std::min(bounds.y0, y), std::max(bounds.x1, right),
                       std::max(bounds.y1, y)};
    }
    return bounds;
}

TexelBounds VisibleTexels::of(const Texture& texture) {
    const auto found = thisFrame_.find(texture.handle());
    if (found != thisFrame_.end()) return found->second.bounds;
    TexelBounds bounds;
    const auto last = lastFrame_.find(texture.handle());
    if (last != lastFrame_.end() && last->second.revision == texture.revision()) {
        bounds = last->second.bounds;
    } else if (const auto rows = last != lastFrame_.end() ? texture.dirtyRowsSince(last->second.revision) : std::nullopt) {
        bounds = addVisibleRows(texture, rows->first, rows->last, last->second.bounds);
    } else {
        bounds = addVisibleRows(texture, 0, texture.height() - 1, {});
    }
    thisFrame_.emplace(texture.handle(), Known{texture.revision(), bounds});
    return bounds;
}

void VisibleTexels::endFrame() {
    std::swap(lastFrame_, thisFrame_);
    thisFrame_.clear();
}

} // namespace eng
