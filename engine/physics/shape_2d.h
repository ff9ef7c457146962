#pragma once
// A collider's outline in world space, and the overlap tests between outlines.
// A polygon is kept as convex pieces (one piece when it is already convex), so
// every polygon test is a separating-axis test between convex pieces.
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Shape2D {
    enum class Kind { Empty, Circle, Polygon };
    Kind kind = Kind::Empty;
    Vec2 center;                              ///< circle
    float radius = 0;                         ///< circle
    std::vector<std::vector<Vec2>> pieces;    ///< polygon: convex pieces

    static Shape2D circle(Vec2 center, float radius);
    /// Convex pieces with no area are dropped; none left makes an empty shape.
    static Shape2D polygon(std::vector<std::vector<Vec2>> convexPieces);

    bool empty() const { return kind == Kind::Empty; }
    /// Boundary points count as inside.
    bool contains(Vec2 point) const;
    /// Touching outlines count as overlapping; an empty shape overlaps nothing.
    static bool overlap(const Shape2D& a, const Shape2D& b);
    /// Axis-aligned bounds (zero rectangle for an empty shape).
    Rect bounds() const;
};

/// True when the closed polygon turns the same way at every corner.
bool isConvex(const std::vector<Vec2>& outline);
/// Splits a simple polygon into convex pieces: itself when convex, else
/// triangles (ear clipping). Repeated and collinear points are dropped. A
/// self-intersecting outline gives an approximate cover of it.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline);
/// Convex hull, counter-clockwise (monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> points);

} // namespace eng
