#pragma once
// The game's view of a sprite display: whether it draws, its world bounds,
// its tint and the geometry of its sprite.
#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace game {

class ISpriteView {
public:
    virtual ~ISpriteView() = default;
    virtual eng::Node& viewNode() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual eng::Color color() const = 0;
    virtual void setColor(eng::Color color) = 0;
    /// True when a sprite is set.
    virtual bool hasSprite() const = 0;
    /// The sprite's size in world units at scale 1 (pixels / pixels per unit).
    virtual eng::Vec2 spriteSize() const = 0;
    /// From the sprite's pivot to its centre, in world units at scale 1.
    virtual eng::Vec2 pivotToCentre() const = 0;
    /// The world-space bounding box of what is drawn (x, y minimum corner).
    virtual eng::Rect worldBounds() const = 0;
};

} // namespace game
