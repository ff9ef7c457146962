#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/node.h"

namespace eng {

Shape2D PolygonCollider2D::worldShape() const {
    if (points != cachedPoints_) {
        cachedPoints_ = points;
        cachedPieces_ = convexPieces(points);
    }
    // An affine map keeps convex pieces convex, so the local split holds in the world.
    const Mat4 m = node().localToWorld();
    std::vector<std::vector<Vec2>> pieces = cachedPieces_;
    for (auto& piece : pieces)
        for (Vec2& p : piece) p = m.transformPoint(Vec3(p + offset, 0)).xy();
    return Shape2D::polygon(std::move(pieces));
}

} // namespace eng
