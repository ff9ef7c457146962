#pragma once
// One textured, tinted quad in screen pixels (origin bottom-left), the unit every render backend
// draws. A frame is a list of these in painter's order.
#include <array>

#include "engine/core/math.h"
#include "engine/render/affine2.h"
#include "engine/render/color32.h"

namespace eng {

class Texture;

struct DrawCommand {
    /// nullptr draws the tint as a flat colour.
    const Texture* texture = nullptr;
    /// Screen positions of the uv rect's corners: (u0,v0), (u1,v0), (u1,v1), (u0,v1).
    std::array<Vec2, 4> corners{};
    /// Normalised texture coordinates, v from the bottom.
    Rect uv{0, 0, 1, 1};
    /// Multiplies the texture colour; alpha blends "source over".
    Color32 tint{255, 255, 255, 255};

    /// The rectangle `local` carried to the screen by `toScreen`.
    static DrawCommand quad(const Texture* texture, const Affine2& toScreen, const Rect& local, const Rect& uv,
                            Color32 tint) {
        DrawCommand cmd;
        cmd.texture = texture;
        cmd.corners = {toScreen.apply({local.x, local.y}), toScreen.apply({local.xMax(), local.y}),
                       toScreen.apply({local.xMax(), local.yMax()}), toScreen.apply({local.x, local.yMax()})};
        cmd.uv = uv;
        cmd.tint = tint;
        return cmd;
    }
};

} // namespace eng
