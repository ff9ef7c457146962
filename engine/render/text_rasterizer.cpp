/*
 * Composes a block of text from separately rendered lines. Both entry points clamp the pixel size,
 * pick one font from the chain for the whole text and split it into lines. measure() then asks the
 * font for widths, while render() takes them from the line images and copies those into the
 * texture. The texture's rows run upwards, so the first line lands in the highest rows.
 */
#include "engine/render/text_rasterizer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng {

namespace {

// The views point into `text`, which must outlive them. There is at least one line: empty text
// gives one empty line, and a trailing '\n' adds an empty last one. "a\r\nb" gives "a" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

int clampSize(int pixelSize) { return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize); }

} // namespace

TextBlockSize TextRasterizer::measure(const Font& chain, std::string_view utf8, int pixelSize) {
    pixelSize = clampSize(pixelSize);
    const Font& font = chain.pick(utf8);
    TextBlockSize size;
    const auto lines = splitLines(utf8);
    size.lines = static_cast<int>(lines.size());
    for (std::string_view line : lines) size.width = std::max(size.width, font.measureWidth(line, pixelSize));
    // Every line but the last takes one pitch, and the last takes the font's full line height.
    // Three lines at 16 pixels with a line height of 20 take 2 × 16 + 20 = 52.
    size.height = (size.lines - 1) * pixelSize + font.lineHeight(pixelSize);
    return size;
}

TextBlockSize TextRasterizer::render(const Font& chain, std::string_view utf8, int pixelSize, TextAlignment alignment,
                                     Texture& out) {
    pixelSize = clampSize(pixelSize);
    const Font& font = chain.pick(utf8);
    const auto lines = splitLines(utf8);
    std::vector<Image> images;
    TextBlockSize size;
    size.lines = static_cast<int>(lines.size());
    for (std::string_view line : lines) {
        images.push_back(font.renderLine(line, pixelSize));
        size.width = std::max(size.width, images.back().width);
    }
    size.height = (size.lines - 1) * pixelSize + font.lineHeight(pixelSize);
    if (size.width <= 0 || size.height <= 0) {
        // The returned size keeps its line count and height even though the texture is 1 × 1, so
        // callers must test the width before drawing.
        out.resize(1, 1);
        return size;
    }
    out.resize(size.width, size.height);
    // Taken after the resize, which may reallocate the pixels. The resize also clears them to
    // alpha 0, which the coverage test below starts from.
    auto pixels = out.mutablePixels();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image& line = images[i];
        if (line.width == 0) continue;
        const int left = alignment == TextAlignment::Left     ? 0
                         : alignment == TextAlignment::Center ? (size.width - line.width) / 2
                                                              : size.width - line.width;
        // Line i's top edge sits i pitches below the block's top; rows count from the bottom.
        const int top = size.height - static_cast<int>(i) * pixelSize;
        for (int y = 0; y < line.height; ++y) {
            const int dy = top - line.height + y;
            if (dy < 0 || dy >= size.height) continue;
            for (int x = 0; x < line.width; ++x) {
                const Color32 src = line.pixels[static_cast<std::size_t>(y) * line.width + x];
                Color32& dst = pixels[static_cast<std::size_t>(dy) * size.width + left + x];
                // Lines may overlap by their descenders; keep the stronger coverage.
                if (src.a > dst.a) dst = src;
            }
        }
    }
    // Writing through mutablePixels() does not mark the texture, so backends learn of the new
    // pixels here.
    out.markDirty();
    return size;
}

} // namespace eng
