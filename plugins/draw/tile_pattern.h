#pragma once
// A tiled image as the paint surfaces read it: premultiplied rows, each padded by kPatternPad
// texels that repeat its start, so groups of 8 or 16 never stop at a seam. Made once from the
// decoded picture, which need not be kept; every surface showing it shares one copy. A surface
// reads a pattern from its bottom-left corner up to its own size, so a pattern made for smaller
// surfaces keeps only the rows and columns they reach (a wheel needs a tenth of a dirt picture).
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
    int stride = 0;                 ///< texels held per row: the columns kept and kPatternPad more
    std::vector<eng::Color32> rows; ///< keptRows rows of stride texels

    /// Whether a surface of this size finds every texel it reads (a group of pixels reads up to
    /// kPatternPad texels past its column, which is inside the surface).
    bool covers(int surfaceWidth, int surfaceHeight) const {
        return keptRows >= std::min(height, surfaceHeight) && stride >= std::min(width, surfaceWidth) + kPatternPad;
    }

    /// Null for an empty picture or one whose pixels do not fill its size.
    static std::shared_ptr<const TilePattern> FromImage(const eng::Image& picture);
    /// The same, made in the picture's own memory when it has room for the padded rows (see
    /// `Decode`), so the picture and the pattern are never held side by side.
    static std::shared_ptr<const TilePattern> FromImage(eng::Image&& picture);
    /// Decodes image file bytes straight into a pattern for surfaces up to `surfaceColumns` wide
    /// and `surfaceRows` high: one pattern's memory (of what they read), no second picture. Null
    /// (with `error` and `oversized` as ImageCodec gives them) when they do not decode.
    static std::shared_ptr<const TilePattern> Decode(std::span<const std::uint8_t> bytes, const eng::PictureLimit& limit,
                                                     int surfaceColumns, int surfaceRows, std::string* error,
                                                     bool* oversized);
    const eng::Color32* row(int y) const {
        return rows.data() + static_cast<std::size_t>(y % height) * static_cast<std::size_t>(stride);
    }
};

} // namespace drawplugin
