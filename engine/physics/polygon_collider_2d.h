#pragma once
// Closed outline through `points` (local space, shifted by `offset`). Concave
// outlines are split into triangles once and reused while the points stay
// the same. Fewer than three distinct points: no area, never hit.
#include "engine/physics/collider_2d.h"

namespace eng {

class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points_, Vec2 offset_ = {}) : points(std::move(points_)) {
        offset = offset_;
    }
    std::vector<Vec2> points;
    Shape2D worldShape() const override;

private:
    mutable std::vector<Vec2> cachedPoints_;
    mutable std::vector<std::vector<Vec2>> cachedPieces_;
};

} // namespace eng
