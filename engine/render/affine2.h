#pragma once
// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
#include <algorithm>

#include "engine/core/math.h"

namespace eng {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The axis-aligned box around the transformed corners of `r`.
    Rect applyBounds(const Rect& r) const {
        const Vec2 corners[4] = {apply({r.x, r.y}), apply({r.xMax(), r.y}), apply({r.xMax(), r.yMax()}),
                                 apply({r.x, r.yMax()})};
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& p : corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return Rect::fromMinMax(lo, hi);
    }
    /// this ∘ o: apply o first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees) {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// The x/y part of a 3D affine matrix (drops z).
    static constexpr Affine2 fromMat4(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }
};

} // namespace eng
