#pragma once
// Circle of `radius` around `offset`. Under non-uniform scale it stays a
// circle, scaled by the larger of the node's world x and y scales.
#include "engine/physics/collider_2d.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_, Vec2 offset_ = {}) : radius(radius_) { offset = offset_; }
    float radius = 0.5f;
    Shape2D worldShape() const override;
};

} // namespace eng
