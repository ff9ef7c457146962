#pragma once
// Turns a sprite into draw commands: one quad when drawn simply, up to nine when sliced
// (corners keep their pixel size, edges and centre stretch).
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_command.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced };

struct SpriteQuadParams {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    /// World size used by sliced drawing (simple drawing uses the sprite's own size).
    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    Color32 tint{255, 255, 255, 255};
};

class SpriteQuads {
public:
    /// Local rectangle the sprite covers before flipping, pivot at the origin.
    static Rect localRect(const Sprite& sprite, const SpriteQuadParams& params);
    /// Appends the quads of `sprite`, carried from sprite-local world units to the screen by `toScreen`.
    static void append(const Sprite& sprite, const SpriteQuadParams& params, const Affine2& toScreen,
                       std::vector<DrawCommand>& out);
};

} // namespace eng
