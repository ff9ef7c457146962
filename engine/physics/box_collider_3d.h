#pragma once
// A 3D box record (no simulation), used to block touches. Its point query
// looks along z: a point hits when it lies in the box's outline projected
// onto the x/y plane, as a ray from an orthographic camera would.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/shape_2d.h"

namespace eng {

class BoxCollider3D final : public Component {
public:
    BoxCollider3D();
    explicit BoxCollider3D(Vec3 size_, Vec3 center_ = {}) : BoxCollider3D() {
        size = size_;
        center = center_;
    }
    Vec3 size{1, 1, 1};
    Vec3 center; ///< local centre of the box

    Vec3 worldCenter() const;
    /// The projected outline in world x/y (a zero depth still counts).
    Shape2D footprint() const;
    bool overlapPoint(Vec2 worldPoint) const { return footprint().contains(worldPoint); }
    std::uint64_t creationOrder() const { return order_; }

private:
    std::uint64_t order_;
};

} // namespace eng
