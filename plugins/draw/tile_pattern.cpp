#include "plugins/draw/tile_pattern.h"

namespace drawplugin {

std::shared_ptr<const TilePattern> TilePattern::FromImage(const eng::Image& p) {
    if (p.width <= 0 || p.height <= 0 || p.pixels.size() != static_cast<std::size_t>(p.width) * p.height) return nullptr;
    auto pattern = std::make_shared<TilePattern>();
    pattern->width = p.width;
    pattern->height = p.height;
    pattern->rows.reserve(static_cast<std::size_t>(p.width + kPatternPad) * p.height);
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < p.width + kPatternPad; ++px)
            pattern->rows.push_back(Premultiply(p.pixels[static_cast<std::size_t>(py) * p.width + px % p.width]));
    return pattern;
}

} // namespace drawplugin
