#pragma once
// What the bottom layers of each tile looked like: the pixels of a tile after the first few
// operations that touch it (a clear, then the quads under whatever moves), with the keys of
// those operations. A tile that must be redrawn and still starts with the same operations
// starts from those pixels instead of drawing them again; in a scene where a few things move
// over still art, that is most of the work. The pixels are exact: they were drawn by the same
// operations clipped to the same tile.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/backends/headless/pixel_rect.h"
#include "engine/backends/headless/zeroed_pixels.h"
#include "engine/render/color32.h"

namespace eng {

class TileCache {
public:
    /// Forgets everything and takes the frame's size and tile count.
    void reset(int width, int height, int tiles);
    /// When the tile's kept pixels were drawn by a prefix of `keys`, copies them into `frame`
    /// (width × height, the size given to reset) and returns that prefix's length; else 0.
    int restore(int tile, std::span<const std::uint64_t> keys, const PixelRect& rect, std::span<Color32> frame) const;
    /// Keeps the tile's pixels in `frame`, drawn by the operations with these keys.
    void store(int tile, std::span<const std::uint64_t> keys, const PixelRect& rect, std::span<const Color32> frame);

private:
    int width_ = 0;
    ZeroedPixels pixels_;
    std::vector<std::vector<std::uint64_t>> keys_;
};

} // namespace eng
