/*
 * Pushes the rectangle's four local corners through the node's world matrix, so rotation, scale
 * and mirroring all reach the resulting quad.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/core/node.h"

namespace eng {

Shape2D BoxCollider2D::worldShape() const {
    const Mat4 m = node().localToWorld();
    const Vec2 h = size * 0.5f;
    std::vector<Vec2> quad;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        quad.push_back(m.transformPoint(Vec3(offset + corner, 0)).xy());
    return Shape2D::polygon({quad});
}

} // namespace eng
