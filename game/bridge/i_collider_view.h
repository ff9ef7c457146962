#pragma once
// The game's view of a 2D collider: enabled flag, point test and box extent.
#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace game {

class IColliderView {
public:
    virtual ~IColliderView() = default;
    virtual eng::Node& viewNode() const = 0;
    virtual bool isEnabled() const = 0;
    /// Whether the world point lies in the collider's shape.
    virtual bool overlapPoint(eng::Vec2 worldPoint) const = 0;
    /// The collider's world-space bounding box.
    virtual eng::Rect worldBounds() const = 0;
    /// The shape's offset from its transform, in local units.
    virtual eng::Vec2 offset() const = 0;
};

} // namespace game
