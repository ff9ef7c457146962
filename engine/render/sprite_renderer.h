#pragma once
// Draws a sprite at its node: pivot at the node's origin, scaled, rotated and placed by the
// node's world matrix, tinted by `color` (alpha blends), mirrored around the pivot by flipX/Y.
// Sliced drawing stretches a nine-slice sprite to `size` world units.
#include <memory>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_quads.h"

namespace eng {

class SpriteRenderer : public Renderable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// World size (before the node's scale) when sliced.
    Vec2 size{1, 1};

    /// World-space axis-aligned box around the drawn sprite; empty at the node when it has no sprite.
    Rect worldBounds() const;

    void appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) override;

private:
    SpriteQuadParams params() const;
};

} // namespace eng
