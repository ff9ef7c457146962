#pragma once
// What a frame changes against the frame drawn before it, found from the frame's operations
// alone (no pixels are compared). The frame is cut into square tiles; every tile gets an ordered
// hash of the operations that may touch it (clear colours; each quad's texture handle, size and
// filter, corners, uv and tint), so a quad that moves, appears, disappears, changes tint or uv, or
// swaps places with another in the drawing order changes the hash of every tile it covers or
// covered. A textured quad covers only the tiles where it may show visible texels of its texture
// (where it samples fully transparent ones it changes nothing), and a tile it fills with opaque
// texels forgets the operations under it (they cannot show). A texture whose pixels changed
// (its revision grew) damages what its quads show of it: only the rows marked dirty since the last
// frame where the texture says which, else the whole quad. Tiles that changed are merged into
// rectangles; when nearly all of the frame changed (over 4/5 of the tiles), on the first frame,
// after a resize, or when a frame does not begin with a clear (its picture then depends on the one
// before), the whole frame is one region.
// Per tile it also lists the operations that reach it, with keys that add the textures'
// revisions, and how many of them are the same as in the frame before (for TileCache).
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/backends/headless/pixel_rect.h"
#include "engine/backends/headless/visible_texels.h"
#include "engine/render/color32.h"
#include "engine/render/draw_command.h"

namespace eng {

/// One recorded operation of a frame: a clear of the whole frame, or one quad.
struct FrameOp {
    bool isClear = false;
    Color32 clearColour;
    DrawCommand command;
};

/// Whether a quad draws anything at all (a clear tint or a non-finite number draws nothing).
bool drawsSomething(const DrawCommand& cmd);
/// Whether the quad is a parallelogram (one texture map for all of it, within float rounding).
bool isParallelogram(const DrawCommand& cmd);
/// Every pixel the quad may write lies inside this rectangle (clipped to the frame; may be empty).
PixelRect quadBounds(const DrawCommand& cmd, int width, int height);
/// Texel index range covered by [a, b] of a normalised axis of `size` texels (where the sampler
/// clamps a uv rect).
void texelRange(float a, float b, int size, int& lo, int& hi);
/// Every pixel of a textured parallelogram quad that may read one of `texels` (bilinear
/// neighbours and the clamp at the uv rect's edges included) lies inside this rectangle.
PixelRect texelsOnScreen(const DrawCommand& cmd, const TexelBounds& texels, int width, int height);

class FrameDamage {
public:
    /// Side of a tile in pixels.
    static constexpr int kTile = 32;

    /// Compares this frame's operations with the last frame's and remembers them for the next.
    /// Marks the textures it looked at as seen (Texture::clearDirty), so their next dirty rows
    /// count from this frame.
    void update(std::span<const FrameOp> ops, int width, int height);
    /// The next frame counts as wholly changed (its pixels were drawn some other way).
    void forget() { valid_ = false; }

    /// The regions of the last update: disjoint, inside the frame; the whole frame when full().
    std::span<const PixelRect> regions() const { return regions_; }
    bool full() const { return full_; }

    // The tiles of the last update, for drawing tile by tile (TileCache).
    int tileCount() const { return tilesX_ * tilesY_; }
    int tilesAcross() const { return tilesX_; }
    PixelRect tileRect(int tile) const;
    /// Whether the tile changed (every tile does in a full frame).
    bool tileChanged(int tile) const { return full_ || changed_[static_cast<std::size_t>(tile)]; }
    /// Indices of the operations that may touch the tile, in drawing order.
    std::span<const std::uint32_t> tileOps(int tile) const { return tiles_[static_cast<std::size_t>(tile)].ops; }
    /// A key per operation of the tile: the same key means the same pixels (textures included).
    std::span<const std::uint64_t> tileKeys(int tile) const { return tiles_[static_cast<std::size_t>(tile)].keys; }
    /// Every pixel operation `op` of the last update may change lies inside this rectangle: a
    /// textured quad's visible texels on screen, a clear the whole frame (empty: it changes none).
    const PixelRect& reach(std::uint32_t op) const { return coverage_[op]; }
    /// How many of the tile's first operations are the same as in the frame before.
    int unchangedPrefix(int tile) const { return unchangedPrefix_[static_cast<std::size_t>(tile)]; }

private:
    struct TileOps {
        std::vector<std::uint32_t> ops;
        std::vector<std::uint64_t> keys;
    };
    /// The tiles an operation reaches, and its pixel bounds.
    struct OpTiles {
        static constexpr std::uint32_t kHides = 0x80000000u;  // set on a tile it fills with opaque texels
        PixelRect bounds;
        std::vector<std::uint32_t> tiles;
    };
    void hashTiles(std::span<const FrameOp> ops);
    const OpTiles& tilesReached(const FrameOp& op, std::uint64_t key);
    void findUnchangedPrefixes();
    void damageChangedTextures(std::span<const FrameOp> ops);
    void markTiles(const PixelRect& r);
    void mergeChangedTiles();

    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    bool valid_ = false;
    std::vector<std::uint64_t> tileHashes_, previousHashes_;
    std::vector<TileOps> tiles_, previousTiles_;
    std::vector<int> unchangedPrefix_;
    std::vector<bool> changed_;
    /// Texture handle → its revision when the last frame drew it.
    std::unordered_map<std::uint32_t, std::uint64_t> seenRevisions_, nextRevisions_;
    std::vector<PixelRect> regions_;
    std::vector<PixelRect> coverage_;
    VisibleTexels visible_;
    /// Operation key → the tiles it reached, this frame and the last.
    std::unordered_map<std::uint64_t, OpTiles> opTiles_, lastOpTiles_;
    bool full_ = true;
};

} // namespace eng
