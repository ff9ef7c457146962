#include "plugins/draw/tile_pattern.h"

namespace drawplugin {

namespace {

bool Whole(const eng::Image& p) {
    return p.width > 0 && p.height > 0 && p.pixels.size() == static_cast<std::size_t>(p.width) * p.height;
}

std::shared_ptr<TilePattern> Copied(const eng::Image& p) {
    auto pattern = std::make_shared<TilePattern>();
    pattern->width = p.width;
    pattern->height = p.height;
    pattern->keptRows = p.height;
    pattern->stride = p.width + kPatternPad;
    pattern->rows.reserve(static_cast<std::size_t>(p.width + kPatternPad) * p.height);
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < p.width + kPatternPad; ++px)
            pattern->rows.push_back(Premultiply(p.pixels[static_cast<std::size_t>(py) * p.width + px % p.width]));
    return pattern;
}

std::shared_ptr<TilePattern> InPlace(eng::Image&& p) {
    const std::size_t w = static_cast<std::size_t>(p.width), stride = w + kPatternPad;
    if (p.pixels.capacity() < stride * static_cast<std::size_t>(p.height)) return Copied(p);
    auto pattern = std::make_shared<TilePattern>();
    pattern->width = p.width;
    pattern->height = p.height;
    pattern->keptRows = p.height;
    pattern->stride = static_cast<int>(stride);
    pattern->rows = std::move(p.pixels);
    std::vector<eng::Color32>& rows = pattern->rows;
    rows.resize(stride * static_cast<std::size_t>(pattern->height));
    // From the last row and the last column back: each texel moves to a place at or after its
    // own, past every texel still to be read.
    for (std::size_t y = static_cast<std::size_t>(pattern->height); y-- > 0;) {
        eng::Color32* out = rows.data() + y * stride;
        const eng::Color32* in = rows.data() + y * w;
        for (std::size_t x = w; x-- > 0;) out[x] = Premultiply(in[x]);
        for (std::size_t x = w; x < stride; ++x) out[x] = out[x % w];
    }
    return pattern;
}

/// The picture's first `columns` texels of each row and the kPatternPad after them (at most
/// the whole row: then InPlace), premultiplied, in its own memory.
std::shared_ptr<TilePattern> Narrowed(eng::Image&& p, int columns) {
    const std::size_t w = static_cast<std::size_t>(p.width), stride = static_cast<std::size_t>(columns) + kPatternPad;
    if (stride > w) return InPlace(std::move(p));
    auto pattern = std::make_shared<TilePattern>();
    pattern->width = p.width;
    pattern->height = p.height;
    pattern->keptRows = p.height;
    pattern->stride = static_cast<int>(stride);
    pattern->rows = std::move(p.pixels);
    std::vector<eng::Color32>& rows = pattern->rows;
    // From the first texel on: each moves to a place at or before its own, behind every texel
    // still to be read.
    for (std::size_t y = 0; y < static_cast<std::size_t>(pattern->height); ++y) {
        eng::Color32* out = rows.data() + y * stride;
        const eng::Color32* in = rows.data() + y * w;
        for (std::size_t x = 0; x < stride; ++x) out[x] = Premultiply(in[x]);
    }
    rows.resize(stride * static_cast<std::size_t>(pattern->height));
    rows.shrink_to_fit();
    return pattern;
}

} // namespace

std::shared_ptr<const TilePattern> TilePattern::FromImage(const eng::Image& p) {
    return Whole(p) ? Copied(p) : nullptr;
}

std::shared_ptr<const TilePattern> TilePattern::FromImage(eng::Image&& p) {
    return Whole(p) ? InPlace(std::move(p)) : nullptr;
}

std::shared_ptr<const TilePattern> TilePattern::Decode(std::span<const std::uint8_t> bytes, const eng::PictureLimit& limit,
                                                       int surfaceColumns, int surfaceRows, std::string* error,
                                                       bool* oversized) {
    std::vector<eng::Color32> storage;
    int width = 0, height = 0;
    if (!eng::ImageCodec::readSize(bytes, width, height)) {
        eng::ImageCodec::decodeInto(storage, bytes, error, limit, oversized); // says why
        return nullptr;
    }
    const int kept = std::clamp(surfaceRows, 1, height);
    if (limit.admits(width, height))
        storage.reserve((static_cast<std::size_t>(width) + kPatternPad) * static_cast<std::size_t>(kept));
    std::optional<eng::Image> picture = eng::ImageCodec::decodeInto(storage, bytes, error, limit, oversized, kept);
    if (!picture || picture->width != width || picture->height != kept || !Whole(*picture)) return nullptr;
    auto pattern = Narrowed(std::move(*picture), std::clamp(surfaceColumns, 1, width));
    // The rows kept are the bottom ones of a picture this high: the tiling keeps its period.
    pattern->height = height;
    return pattern;
}

} // namespace drawplugin
