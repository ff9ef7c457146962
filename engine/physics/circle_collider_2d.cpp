#include "engine/physics/circle_collider_2d.h"

#include <algorithm>

#include "engine/core/node.h"

namespace eng {

Shape2D CircleCollider2D::worldShape() const {
    const Mat4 m = node().localToWorld();
    // Lengths of the world matrix's x and y axes: the world scale, sign-free.
    float scale = std::max(m.transformVector({1, 0, 0}).length(), m.transformVector({0, 1, 0}).length());
    return Shape2D::circle(m.transformPoint(Vec3(offset, 0)).xy(), radius * scale);
}

} // namespace eng
