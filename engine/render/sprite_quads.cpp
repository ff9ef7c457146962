/*
 * Places a sprite's rectangle around its pivot and emits it as one quad, or as a three by three
 * grid when it is sliced and has a border. The grid's cut lines are computed twice, in local units
 * for placement and in texture coordinates for sampling, and the same row and column index both.
 */
#include "engine/render/sprite_quads.h"

#include <algorithm>

namespace eng {

Rect SpriteQuads::localRect(const Sprite& sprite, const SpriteQuadParams& params) {
    // SpriteRenderer::worldBounds relies on this same rectangle, so a change here moves the bounds
    // and the drawing together.
    const Vec2 s = params.mode == SpriteDrawMode::Sliced ? params.size : sprite.size();
    return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

void SpriteQuads::append(const Sprite& sprite, const SpriteQuadParams& params, const Affine2& toScreen,
                         std::vector<DrawCommand>& out) {
    const Texture* texture = sprite.texture.get();
    // Flipping mirrors around the pivot, which is the node's origin.
    const Affine2 flip = Affine2::scaling({params.flipX ? -1.0f : 1.0f, params.flipY ? -1.0f : 1.0f});
    // The flip is the right-hand factor, so it acts on local points before they are carried to the
    // screen.
    const Affine2 transform = toScreen * flip;
    const Rect local = localRect(sprite, params);
    const Rect uv = sprite.uvRect();

    // A sliced sprite without a border also takes this path, but its single quad still stretches
    // to params.size through localRect.
    if (params.mode == SpriteDrawMode::Simple || sprite.border.isZero()) {
        out.push_back(DrawCommand::quad(texture, transform, local, uv, params.tint));
        return;
    }

    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
    const float texW = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float texH = texture ? static_cast<float>(texture->height()) : 1.0f;
    float left = sprite.border.left / ppu, right = sprite.border.right / ppu;
    float bottom = sprite.border.bottom / ppu, top = sprite.border.top / ppu;
    // When the size is smaller than both borders, the borders shrink together so nothing overlaps.
    const float w = std::fabs(local.w), h = std::fabs(local.h);
    // Borders of 0.4 and 0.4 in a width of 0.6 give k = 0.75, so each becomes 0.3 and the middle
    // column vanishes.
    if (left + right > w && left + right > 0) {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {local.x, local.x + left, local.xMax() - right, local.xMax()};
    const float ys[4] = {local.y, local.y + bottom, local.yMax() - top, local.yMax()};
    // Texture cuts use the full border even when the local ones shrank, so corners are squeezed
    // rather than cropped.
    const float us[4] = {uv.x, (sprite.rect.x + sprite.border.left) / texW,
                         (sprite.rect.xMax() - sprite.border.right) / texW, uv.xMax()};
    const float vs[4] = {uv.y, (sprite.rect.y + sprite.border.bottom) / texH,
                         (sprite.rect.yMax() - sprite.border.top) / texH, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect cell = Rect::fromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            // A border side of zero leaves a column or row without area, which needs no quad.
            if (cell.w <= 0 || cell.h <= 0) continue;
            const Rect cellUv = Rect::fromMinMax({us[col], vs[row]}, {us[col + 1], vs[row + 1]});
            out.push_back(DrawCommand::quad(texture, transform, cell, cellUv, params.tint));
        }
    }
}

} // namespace eng
