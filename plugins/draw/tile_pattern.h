#pragma once
// A tiled image as the paint surfaces read it: premultiplied rows, each padded by kPatternPad
// texels that repeat its start, so groups of 8 or 16 never stop at a seam. Made once from the
// decoded picture, which need not be kept; every surface showing it shares one copy.
#include <memory>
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
    int width = 0, height = 0;
    std::vector<eng::Color32> rows; ///< height rows of width + kPatternPad texels

    /// Null for an empty picture or one whose pixels do not fill its size.
    static std::shared_ptr<const TilePattern> FromImage(const eng::Image& picture);
    const eng::Color32* row(int y) const {
        return rows.data() + static_cast<std::size_t>(y % height) * static_cast<std::size_t>(width + kPatternPad);
    }
};

} // namespace drawplugin
