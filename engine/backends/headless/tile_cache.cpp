/*
 * Keeps one saved picture per tile, all in a single frame-sized buffer, with the operation keys
 * that produced each. store overwrites a tile's entry, and restore copies it back while its keys
 * still begin the new list. reset must come first, because both index by its width and tile count.
 */
#include "engine/backends/headless/tile_cache.h"

#include <algorithm>

namespace eng {

void TileCache::reset(int width, int height, int tiles) {
    width_ = width;
    pixels_.assign(static_cast<std::size_t>(width) * height);
    keys_.assign(static_cast<std::size_t>(tiles), {});
}

int TileCache::restore(int tile, std::span<const std::uint64_t> keys, const PixelRect& rect,
                       std::span<Color32> frame) const {
    const std::vector<std::uint64_t>& kept = keys_[static_cast<std::size_t>(tile)];
    // Kept keys a, b against a, b, c give 2; against a, c or just a they give 0 and the frame
    // stays untouched. The length test must precede std::equal, which would otherwise read past
    // the end of keys.
    if (kept.empty() || kept.size() > keys.size() || !std::equal(kept.begin(), kept.end(), keys.begin())) return 0;
    for (int y = rect.y; y < rect.yMax(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width_ + rect.x;
        std::copy_n(pixels_.data() + at, rect.w, frame.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return static_cast<int>(kept.size());
}

void TileCache::store(int tile, std::span<const std::uint64_t> keys, const PixelRect& rect,
                      std::span<const Color32> frame) {
    keys_[static_cast<std::size_t>(tile)].assign(keys.begin(), keys.end());
    for (int y = rect.y; y < rect.yMax(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width_ + rect.x;
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), rect.w, pixels_.data() + at);
    }
}

} // namespace eng
