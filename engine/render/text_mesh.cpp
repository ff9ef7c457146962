/*
 * Draws a string as one tinted quad whose pixels are cached in a texture this object owns.
 * refresh() rasterises when a cache key differs, and localRect() turns the resulting pixel block
 * into local units placed by the anchor. The texture, size, bounds and drawing calls go through
 * refresh() first, so they see the current block. The line and character measures ask the font
 * directly and leave the cache alone.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace eng {

namespace {

constexpr float kPixelToWorld = 0.1f;

} // namespace

Vec2 TextMesh::worldUnitsPerPixel() const {
    const Vec3 scale = node().lossyScale();
    const float k = characterSize * kPixelToWorld;
    // fabs keeps sizes positive on a mirrored node. With characterSize 1 and scale 2 a pixel is
    // 0.2 units, so a 16 pixel line is 3.2 units high.
    return {k * std::fabs(scale.x), k * std::fabs(scale.y)};
}

float TextMesh::lineHeight() const { return effectiveFontSize() * worldUnitsPerPixel().y; }

float TextMesh::characterAdvance(char32_t codepoint) const {
    if (!font) return 0.0f;
    const std::string one = Utf8::encode(std::u32string(1, codepoint));
    return font->pick(one).advance(codepoint, effectiveFontSize()) * worldUnitsPerPixel().x;
}

float TextMesh::measureWidth(const std::string& line) const {
    if (!font) return 0.0f;
    return font->pick(line).measureWidth(line, effectiveFontSize()) * worldUnitsPerPixel().x;
}

void TextMesh::refresh() {
    if (!font) {
        // Without a font nothing is drawn and the block has no size.
        block_ = {};
        // The texture stays allocated, so this key must be dropped: otherwise setting the same
        // font again would match the cache and keep the emptied block_.
        renderedFont_ = nullptr;
        return;
    }
    const int size = effectiveFontSize();
    // Colour, characterSize and anchor are not keys, because they are applied after rasterising
    // and leave the pixels unchanged.
    if (texture_ && renderedText_ == text && renderedFont_ == font.get() && renderedSize_ == size &&
        renderedAlignment_ == alignment) {
        return;
    }
    if (!texture_) texture_ = std::make_unique<Texture>(1, 1, "text");
    block_ = TextRasterizer::render(*font, text, size, alignment, *texture_);
    renderedText_ = text;
    renderedFont_ = font.get();
    renderedSize_ = size;
    renderedAlignment_ = alignment;
    ++rasterizeCount_;
}

const Texture* TextMesh::texture() {
    refresh();
    return font ? texture_.get() : nullptr;
}

Rect TextMesh::localRect() {
    refresh();
    const float k = characterSize * kPixelToWorld;
    const float w = static_cast<float>(block_.width) * k;
    const float h = static_cast<float>(block_.height) * k;
    // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1, so x = -w
    // and y = -h / 2. The rect starts at its bottom-left corner, so an upper anchor hangs the
    // block below the node.
    const int column = static_cast<int>(anchor) % 3;  // left, center, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    const float x = column == 0 ? 0.0f : column == 1 ? -w / 2 : -w;
    const float y = row == 0 ? -h : row == 1 ? -h / 2 : 0.0f;
    return {x, y, w, h};
}

Vec2 TextMesh::worldSize() {
    const Rect local = localRect();
    const Vec3 scale = node().lossyScale();
    return {local.w * std::fabs(scale.x), local.h * std::fabs(scale.y)};
}

Rect TextMesh::worldBounds() {
    const Rect local = localRect();
    const Affine2 world = worldMatrix();
    return world.applyBounds(local);
}

void TextMesh::appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) {
    if (!font || text.empty() || color.a <= 0) return;
    const Rect local = localRect();
    // block_ is current only after localRect(). A width of 0 means the texture is just the 1 × 1
    // placeholder.
    if (block_.width <= 0) return;
    out.push_back(DrawCommand::quad(texture_.get(), worldToScreen * worldMatrix(), local, {0, 0, 1, 1},
                                    Color32::from(color)));
}

} // namespace eng
