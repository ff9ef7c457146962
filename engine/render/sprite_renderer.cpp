/*
 * Feeds the component's settings to SpriteQuads, both to draw through the world and screen
 * matrices and to find a world-space box. Both paths take their settings from params, so they
 * agree on mode, size and flips.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace eng {

SpriteQuadParams SpriteRenderer::params() const {
    SpriteQuadParams p;
    p.mode = drawMode;
    p.size = size;
    p.flipX = flipX;
    p.flipY = flipY;
    p.tint = Color32::from(color);
    return p;
}

Rect SpriteRenderer::worldBounds() const {
    const Affine2 world = worldMatrix();
    if (!sprite) {
        const Vec2 at = world.apply({0, 0});
        return {at.x, at.y, 0, 0};
    }
    const SpriteQuadParams p = params();
    Rect local = SpriteQuads::localRect(*sprite, p);
    // Flipping mirrors the rectangle around the pivot.
    if (p.flipX) local.x = -local.xMax();
    // A box from -0.2 to 0.8 mirrors to one from -0.8 to 0.2: the old maximum, negated, is the new
    // start, and the height stays 1.
    if (p.flipY) local.y = -local.yMax();
    return world.applyBounds(local);
}

void SpriteRenderer::appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) {
    if (!sprite || color.a <= 0) return;
    SpriteQuads::append(*sprite, params(), worldToScreen * worldMatrix(), out);
}

} // namespace eng
