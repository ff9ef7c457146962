/*
 * Projects a box's eight transformed corners onto world x/y and wraps them in a convex hull, the
 * outline that point tests use.
 */
#include "engine/physics/box_collider_3d.h"

#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"

namespace eng {

BoxCollider3D::BoxCollider3D() : order_(detail::nextColliderOrder()) {}

Vec3 BoxCollider3D::worldCenter() const { return node().transformPoint(center); }

Shape2D BoxCollider3D::footprint() const {
    const Mat4 m = node().localToWorld();
    const Vec3 h = size * 0.5f;
    std::vector<Vec2> corners;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                corners.push_back(m.transformPoint(center + Vec3{h.x * sx, h.y * sy, h.z * sz}).xy());
    // A flat box seen edge-on gives a hull without area, which polygon() drops.
    return Shape2D::polygon({convexHull(std::move(corners))});
}

} // namespace eng
