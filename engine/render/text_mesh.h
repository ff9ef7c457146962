#pragma once
// Text drawn in the world at its node. The text is rasterised at `fontSize` pixels into a texture
// of its own (white, tinted by `color` when drawn); that happens again only when the text, the
// font or the size changes.
//
// Size rule: one font pixel is characterSize × 0.1 world units before the node's scale, so a
// line is fontSize × characterSize × 0.1 × scale high and a glyph advance of n pixels is
// n × characterSize × 0.1 × scale wide.
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/renderable.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderable {
public:
    /// Font size used when fontSize is 0.
    static constexpr int kDefaultFontSize = 16;

    std::string text;
    /// The font, with its fallbacks for scripts it lacks.
    std::shared_ptr<Font> font;
    /// Pixels; 0 means kDefaultFontSize.
    int fontSize = 0;
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    /// World units per font pixel, including the node's scale on each axis.
    Vec2 worldUnitsPerPixel() const;
    /// Width and height of the whole text block in world units.
    Vec2 worldSize();
    /// World height of one line: fontSize × characterSize × 0.1 × scale.
    float lineHeight() const;
    /// World advance of one character with the font that would draw it.
    float characterAdvance(char32_t codepoint) const;
    /// Shaped world width of one line of text (kerning included).
    float measureWidth(const std::string& line) const;
    /// World-space box of the drawn text.
    Rect worldBounds();

    /// The rasterised text, brought up to date first; null without a font.
    const Texture* texture();
    /// Number of times the text was rasterised (to check the cache in tests).
    int rasterizeCount() const { return rasterizeCount_; }

    void appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) override;

private:
    void refresh();
    /// The block in local (pre-scale) world units, placed by the anchor.
    Rect localRect();

    std::unique_ptr<Texture> texture_;
    TextBlockSize block_;
    std::string renderedText_;
    const Font* renderedFont_ = nullptr;
    int renderedSize_ = -1;
    TextAlignment renderedAlignment_ = TextAlignment::Left;
    int rasterizeCount_ = 0;
};

} // namespace eng
