/*
 * Builds circles and sets of convex polygon pieces, and tests them for containment, overlap and
 * bounds. The tests rely on each piece being convex and counter-clockwise: convexPieces and
 * convexHull supply convex parts, and polygon() fixes the winding and drops parts without area.
 * Queries then go piece by piece, and one hit is enough. Polygon tests allow a small tolerance, so
 * a point on the seam between two pieces is not lost.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {

constexpr float kAreaEpsilon = 1e-10f;
constexpr float kDistanceEpsilon = 1e-5f; ///< boundary tolerance in world units

// Shoelace sum: positive for counter-clockwise points, negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) has cross products 0, 1, 1, 0, so its area is 1.
float signedArea(const std::vector<Vec2>& pts) {
    float sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) sum += Vec2::cross(pts[i], pts[(i + 1) % pts.size()]);
    return sum * 0.5f;
}

// Signed distance of p from the line a->b; positive on the left.
float sideOf(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 edge = b - a;
    float len = edge.length();
    // A repeated point makes a zero-length edge; 0 counts as on the line, so such an edge rejects
    // nothing.
    if (len <= 0) return 0;
    return Vec2::cross(edge, p - a) / len;
}

bool pieceContains(const std::vector<Vec2>& piece, Vec2 p) {
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (sideOf(piece[i], piece[(i + 1) % piece.size()], p) < -kDistanceEpsilon) return false;
    return true;
}

float distanceToSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float len2 = ab.sqrLength();
    // Clamping t keeps the nearest point between a and b; a zero-length segment takes t = 0 and
    // measures to a.
    float t = len2 > 0 ? clamp01(Vec2::dot(p - a, ab) / len2) : 0.0f;
    return Vec2::distance(a + ab * t, p);
}

bool circleTouchesPiece(Vec2 center, float radius, const std::vector<Vec2>& piece) {
    // Needed for small circles deep inside: one of radius 0.1 in the middle of a unit square is
    // 0.5 from each edge and would miss them all.
    if (pieceContains(piece, center)) return true;
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (distanceToSegment(piece[i], piece[(i + 1) % piece.size()], center) <= radius + kDistanceEpsilon)
            return true;
    return false;
}

void project(const std::vector<Vec2>& piece, Vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (Vec2 p : piece) {
        float d = Vec2::dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating-axis test on the edge normals of a (call twice for both sides).
bool separatedByEdgesOf(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        Vec2 edge = a[(i + 1) % a.size()] - a[i];
        // Unit length keeps the projections in world units, the unit of kDistanceEpsilon.
        Vec2 axis = Vec2{-edge.y, edge.x}.normalized();
        if (axis.sqrLength() == 0) continue;
        float aLo, aHi, bLo, bHi;
        project(a, axis, aLo, aHi);
        project(b, axis, bLo, bHi);
        // Only a gap wider than the tolerance separates: ranges 0 to 1 and 1 to 2 touch and count
        // as overlapping.
        if (aHi < bLo - kDistanceEpsilon || bHi < aLo - kDistanceEpsilon) return true;
    }
    return false;
}

bool piecesOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    // When two convex pieces are apart, an edge normal of one of them shows the gap, so both sets
    // must be tried.
    return !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

// Drops repeated points and points on a straight line through their neighbours.
std::vector<Vec2> cleaned(std::vector<Vec2> pts) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            Vec2 next = pts[(i + 1) % pts.size()];
            // The limits grow with the squared distance between the neighbours, so large and small
            // outlines are treated alike; the floor keeps the scale above zero when the neighbours
            // coincide.
            float scale = std::max((next - prev).sqrLength(), 1e-20f);
            if ((pts[i] - prev).sqrLength() <= 1e-14f * scale ||
                std::fabs(Vec2::cross(pts[i] - prev, next - pts[i])) <= 1e-7f * scale) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Erasing shifts the indices and changes who neighbours whom, so the scan restarts
                // until a full pass removes nothing.
                break;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool inTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Vec2::cross(b - a, p - a) >= 0 && Vec2::cross(c - b, p - b) >= 0 && Vec2::cross(a - c, p - c) >= 0;
}

} // namespace

Shape2D Shape2D::circle(Vec2 center, float radius) {
    Shape2D s;
    // Written as a negation so that NaN is rejected along with zero and negative radii.
    if (!(radius > 0) || !std::isfinite(radius)) return s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::polygon(std::vector<std::vector<Vec2>> convexPieces) {
    Shape2D s;
    for (auto& piece : convexPieces) {
        float area = signedArea(piece);
        if (!(std::fabs(area) > kAreaEpsilon)) continue; // also drops NaN
        if (area < 0) std::reverse(piece.begin(), piece.end()); // mirrored: keep pieces counter-clockwise
        s.pieces.push_back(std::move(piece));
    }
    if (!s.pieces.empty()) s.kind = Kind::Polygon;
    return s;
}

bool Shape2D::contains(Vec2 point) const {
    switch (kind) {
    case Kind::Empty: return false;
    case Kind::Circle: return (point - center).sqrLength() <= radius * radius;
    case Kind::Polygon:
        return std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return pieceContains(p, point); });
    }
    return false;
}

bool Shape2D::overlap(const Shape2D& a, const Shape2D& b) {
    if (a.empty() || b.empty()) return false;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        // Squared values avoid a root; with radii 1 and 2 and centres 3 apart, 9 <= 9 counts as
        // touching.
        float r = a.radius + b.radius;
        return (a.center - b.center).sqrLength() <= r * r;
    }
    if (a.kind == Kind::Circle || b.kind == Kind::Circle) {
        const Shape2D& circle = a.kind == Kind::Circle ? a : b;
        const Shape2D& poly = a.kind == Kind::Circle ? b : a;
        for (const auto& piece : poly.pieces)
            if (circleTouchesPiece(circle.center, circle.radius, piece)) return true;
        return false;
    }
    for (const auto& pa : a.pieces)
        for (const auto& pb : b.pieces)
            if (piecesOverlap(pa, pb)) return true;
    return false;
}

Rect Shape2D::bounds() const {
    if (kind == Kind::Circle) return {center.x - radius, center.y - radius, radius * 2, radius * 2};
    if (kind == Kind::Empty) return {};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const auto& piece : pieces)
        for (Vec2 p : piece) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    return Rect::fromMinMax(lo, hi);
}

bool isConvex(const std::vector<Vec2>& outline) {
    if (outline.size() < 3) return false;
    std::vector<Vec2> pts = outline;
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Every point on the left of every edge: rules out dents and self-crossing stars.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        for (Vec2 p : pts)
            if (sideOf(a, b, p) < -kDistanceEpsilon) return false;
    }
    return true;
}

// Splits a concave outline by ear clipping: cuts off convex corners whose triangle holds no reflex
// corner until three points remain. An L with six corners loses three ears, and the last ring
// makes the fourth triangle. A non-finite coordinate, or fewer than three points after cleaning,
// gives no pieces.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline) {
    for (Vec2 p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    std::vector<Vec2> ring = cleaned(std::move(outline));
    if (ring.size() < 3) return {};
    // The corner signs below and inTriangle need counter-clockwise order.
    if (signedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    if (isConvex(ring)) return {ring};

    std::vector<std::vector<Vec2>> triangles;
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Vec2 a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (Vec2::cross(b - a, c - b) <= 0) continue; // reflex corner: not an ear
            // An ear holds no reflex corner, not even on its edge (a reflex
            // corner on the cut would let the ear reach outside the outline).
            bool blocked = false;
            for (std::size_t k = 0; k < ring.size() && !blocked; ++k) {
                Vec2 p = ring[k];
                if (p == a || p == b || p == c) continue;
                Vec2 before = ring[(k + ring.size() - 1) % ring.size()], after = ring[(k + 1) % ring.size()];
                blocked = Vec2::cross(p - before, after - p) <= 0 && inTriangle(a, b, c, p);
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only a self-crossing outline has no ear: cover the rest with a fan.
            for (std::size_t i = 1; i + 1 < ring.size(); ++i) triangles.push_back({ring[0], ring[i], ring[i + 1]});
            return triangles;
        }
    }
    triangles.push_back(ring);
    return triangles;
}

// Sweeps the sorted points left to right for the lower chain and back for the upper, popping
// points that make no left turn, so the hull is counter-clockwise. Of (0,0), (1,0), (1,1), (2,0),
// the point (1,0) is dropped for lying on the line to (2,0).
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Vec2::cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The bound `lower` keeps this pass from popping the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Vec2::cross(hull[k - 1] - hull[k - 2], points[i - 1] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point, so that duplicate is cut; points on one line leave
    // just their two ends.
    hull.resize(k - 1);
    return hull;
}

} // namespace eng
