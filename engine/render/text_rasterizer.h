#pragma once
// Lays out and rasterises a block of text (lines split at '\n') into a texture: white glyphs with
// coverage in alpha, so colour is applied as a tint when drawing. Lines are `pixelSize` apart,
// the same pitch a TextMesh's world line height uses.
#include <string_view>

#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

struct TextBlockSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};

class TextRasterizer {
public:
    /// Size the block takes with the font `chain.pick(text)`.
    static TextBlockSize measure(const Font& chain, std::string_view utf8, int pixelSize);
    /// Replaces `out` with the rendered block (1 × 1 transparent for empty text).
    static TextBlockSize render(const Font& chain, std::string_view utf8, int pixelSize, TextAlignment alignment,
                                Texture& out);
};

} // namespace eng
