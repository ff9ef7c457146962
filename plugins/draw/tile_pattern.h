#pragma once
// A tiled image as the paint surfaces read it: premultiplied rows, each padded by kPatternPad
// texels that repeat its start, so groups of 8 or 16 never stop at a seam. Made once from the
// decoded picture, which need not be kept; every surface showing it shares one copy. A surface
// reads a pattern from its bottom row up to its own height, so a pattern made for lower surfaces
// keeps only the rows they reach (a wheel needs a fifth of a dirt picture).
#include <algorithm>
#include <climits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/image_codec.h"
#include "plugins/draw/layer_rows.h"

namespace drawplugin {

inline eng::Color32 Premultiply(eng::Color32 c) {
    return {static_cast<std::uint8_t>(Mul255(c.r, c.a)), static_cast<std::uint8_t>(Mul255(c.g, c.a)),
            static_cast<std::uint8_t>(Mul255(c.b, c.a)), c.a};
}

struct TilePattern {
    int width = 0, height = 0;      ///< the period of the tiling
    int keptRows = 0;               ///< the bottom rows held (height, or fewer when made for lower surfaces)
    std::vector<eng::Color32> rows; ///< keptRows rows of width + kPatternPad texels

    /// Whether a surface this many rows high finds every row it reads.
    bool covers(int surfaceHeight) const { return keptRows >= std::min(height, surfaceHeight); }

    /// Null for an empty picture or one whose pixels do not fill its size.
    static std::shared_ptr<const TilePattern> FromImage(const eng::Image& picture);
    /// The same, made in the picture's own memory when it has room for the padded rows (see
    /// `Decode`), so the picture and the pattern are never held side by side.
    static std::shared_ptr<const TilePattern> FromImage(eng::Image&& picture);
    /// Decodes image file bytes straight into a pattern for surfaces up to `surfaceRows` high: one
    /// pattern's memory (of the rows they read), no second picture. Null (with `error` and
    /// `oversized` as ImageCodec gives them) when they do not decode.
    static std::shared_ptr<const TilePattern> Decode(std::span<const std::uint8_t> bytes, const eng::PictureLimit& limit,
                                                     int surfaceRows, std::string* error, bool* oversized);
    const eng::Color32* row(int y) const {
        return rows.data() + static_cast<std::size_t>(y % height) * static_cast<std::size_t>(width + kPatternPad);
    }
};

} // namespace drawplugin
