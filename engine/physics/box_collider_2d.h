#pragma once
// Rectangle of `size` centred on `offset`; a rotated quad in the world.
#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}) : size(size_) { offset = offset_; }
    Vec2 size{1, 1};
    Shape2D worldShape() const override;
};

} // namespace eng
