#pragma once
// Where in a texture its visible texels are: the smallest rectangle holding every texel whose
// alpha is not zero. A quad that samples only outside it draws nothing there (a fully transparent
// sample leaves the frame as it was), so the redraw can leave those pixels alone. The rectangle is
// found once per texture and kept while the texture stays the same; when only some rows of it
// changed since the last frame, just those rows are looked at again and the rectangle grows to
// hold them (it never shrinks then: a larger rectangle is still right, only less tight).
#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng {

/// Texel columns x0..x1 and rows y0..y1 (inclusive, rows from the bottom); empty when x1 < x0.
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool operator==(const TexelBounds&) const = default;
};

class VisibleTexels {
public:
    /// The rectangle of the texture's texels that are not fully transparent, as it is now. Call
    /// before the frame marks the texture seen (Texture::clearDirty), so its dirty rows still count.
    TexelBounds of(const Texture& texture);
    /// The frame is done: what it looked at is what the next frame compares against.
    void endFrame();

private:
    struct Known {
        std::uint64_t revision;
        TexelBounds bounds;
    };
    std::unordered_map<Texture::Handle, Known> lastFrame_, thisFrame_;
};

/// The visible rectangle of rows first..last, added to `bounds`.
TexelBounds addVisibleRows(const Texture& texture, int first, int last, TexelBounds bounds);

} // namespace eng
