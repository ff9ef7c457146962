#pragma once
// Where in a texture its visible texels are (those whose alpha is not zero). A quad that samples
// only fully transparent texels somewhere draws nothing there (such a sample leaves the frame as it
// was), so the redraw can leave those pixels alone; where it samples only fully opaque ones it
// hides what lies under it. Answers: the smallest rectangle holding every visible texel and,
// finer, which cells of 8 × 8 texels hold one and which are opaque throughout (summed-area
// tables, so any rectangle of texels is asked about at once). Both are found once per texture and kept while
// the texture stays the same; when only some rows changed since the last frame, just those rows
// are looked at again (the rectangle then only grows: larger is still right, only less tight).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

/// Texel columns x0..x1 and rows y0..y1 (inclusive, rows from the bottom); empty when x1 < x0.
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool operator==(const TexelBounds&) const = default;
};

/// What is visible of one texture.
struct TextureVisibility {
    static constexpr int kCell = 8;
    TexelBounds bounds;
    int cellsX = 0, cellsY = 0;
    /// sums[cy * (cellsX + 1) + cx]: cells below row cy and left of column cx holding a visible
    /// texel; opaqueSums the same for cells whose texels are all fully opaque.
    std::vector<std::uint32_t> sums, opaqueSums;

    /// Whether any texel in `box` (clamped to the texture) may be visible.
    bool anyVisible(const TexelBounds& box) const;
    /// Whether every texel in `box` (clamped to the texture) is fully opaque.
    bool allOpaque(const TexelBounds& box) const;
};

class VisibleTexels {
public:
    /// What is visible of the texture now; valid until endFrame. Call before the frame marks the
    /// texture seen (Texture::clearDirty), so its dirty rows still count.
    const TextureVisibility& of(const Texture& texture);
    /// The frame is done: what it looked at is what the next frame compares against.
    void endFrame();

private:
    struct Known {
        std::uint64_t revision = 0;
        TextureVisibility visibility;
        std::vector<std::uint8_t> cells;  // per cell: 1 holds a visible texel, 2 all its texels are opaque
    };
    std::unordered_map<Texture::Handle, Known> lastFrame_, thisFrame_;
};

/// The visible rectangle of rows first..last, added to `bounds`.
TexelBounds addVisibleRows(const Texture& texture, int first, int last, TexelBounds bounds);

} // namespace eng
