#pragma once
// A sprite: a pixel rectangle of a texture with a pivot, a pixels-per-unit scale and an optional
// nine-slice border. Plain data; SpriteRenderer and the draw list read it.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

/// Nine-slice border widths in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool isZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Region of the texture in pixels, y from the bottom.
    Rect rect;
    /// Pivot within the rect, normalised: (0,0) bottom-left, (0.5,0.5) centre.
    Vec2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {},
                                          std::string name = {});

    /// Size in world units at scale 1.
    Vec2 size() const;
    /// The rect in normalised texture coordinates.
    Rect uvRect() const;
    /// The rect in sprite-local world units with the pivot at the origin.
    Rect localBounds() const;
};

} // namespace eng
