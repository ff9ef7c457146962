/*
 * Measures one box around a set of sprites or colliders and answers questions about its edges.
 * CalculateSize merges the elements into size and center, both relative to the object, and the
 * getters call it first and then add the object's current position. With isUpdateCalculation on,
 * each getter call measures again; with it off, the first measure is kept.
 */
#include "game/toolkit/object_size_getter.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace game {

eng::Node& objectSizeGetter::Transform() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return *_transform;
}

// The object's own position is left out, but its scale counts for its children: a child at local x
// 2 under an object of world scale 3 gives 6. An element outside the object's subtree is summed up
// to its root.
eng::Vec2 objectSizeGetter::OffsetFromObject(const eng::Node& element) {
    // Each step's local position times its parent's world scale; rotation ignored.
    eng::Vec2 offset;
    const eng::Node& object = Transform();
    for (const eng::Node* n = &element; n && n != &object; n = n->parent()) {
        const eng::Vec3 parentScale = n->parent() ? n->parent()->lossyScale() : eng::Vec3::one();
        offset += eng::Vec2{n->localPosition().x * parentScale.x, n->localPosition().y * parentScale.y};
    }
    return offset;
}

void objectSizeGetter::CalculateSize() {
    if (isInit) return;
    center = {};
    size = {};
    // Set before measuring, so a fixed measure that finds no element stays an empty box until
    // isInit is cleared.
    if (!isUpdateCalculation) isInit = true;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first element set both corners; if none is counted, lo stays
    // above hi, which the test after the loops detects.
    eng::Vec2 lo{inf, inf}, hi{-inf, -inf};
    auto grow = [&](eng::Vec2 c, eng::Vec2 half) {
        lo = {std::min(lo.x, c.x - half.x), std::min(lo.y, c.y - half.y)};
        hi = {std::max(hi.x, c.x + half.x), std::max(hi.y, c.y + half.y)};
    };
    if (objectType == OBJECT_TYPE::spriteRender) {
        for (auto& ref : list_spritesRender) {
            eng::SpriteRenderer* s = ref.get();
            if (!s) continue;
            if (!s->node().activeInHierarchy() && !isHideObjectCalculation) continue;
            if (!s->sprite) continue;
            const eng::Vec2 spriteSize = s->sprite->size();
            // An empty sprite would still stretch the box to its position.
            if (spriteSize.x == 0 || spriteSize.y == 0) continue;
            const eng::Vec3 scale = s->node().lossyScale();
            // From the pivot to the sprite's centre, in world units at scale 1.
            const eng::Vec2 p2c{spriteSize.x * (0.5f - s->sprite->pivot.x), spriteSize.y * (0.5f - s->sprite->pivot.y)};
            const eng::Vec2 c = OffsetFromObject(s->node()) + eng::Vec2{scale.x * p2c.x, scale.y * p2c.y};
            const eng::Rect b = s->worldBounds();
            grow(c, {b.w / 2, b.h / 2});
        }
    } else if (objectType == OBJECT_TYPE::boxCollider2D) {
        for (auto& ref : list_boxColliders2D) {
            eng::Collider2D* col = ref.get();
            if (!col) continue;
            if (!col->node().activeInHierarchy() && !isHideObjectCalculation) continue;
            const eng::Vec3 scale = col->node().lossyScale();
            const eng::Vec2 off = col->offset;
            const eng::Vec2 c = OffsetFromObject(col->node()) + eng::Vec2{off.x * scale.x, off.y * scale.y};
            const eng::Rect b = col->worldBounds();
            grow(c, {b.w / 2, b.h / 2});
        }
    }
    if (lo.x > hi.x) {
        // Nothing to count: an empty box at the object, not an unbounded one.
        if (objectType != OBJECT_TYPE::none)
            eng::Log::debug("objectSizeGetter '", node().name(), "': no element to measure");
        objectRect = {Transform().position().x, Transform().position().y, 0, 0};
        return;
    }
    size = hi - lo;
    const eng::Vec2 c = (lo + hi) / 2;
    center = {c.x, c.y, 0};
    const eng::Vec3 p = Transform().position();
    // This rect keeps the position of the moment of measuring; GetObjectRect builds one from the
    // current position.
    objectRect = {p.x + center.x - size.x / 2, p.y + center.y - size.y / 2, size.x, size.y};
}

// With the object at x 10, center.x 1 and size.x 4, pivot -1 gives 9 and pivot 1 gives 13.
eng::Vec3 objectSizeGetter::GetObjectPosition(float pivot_x, float pivot_y) {
    CalculateSize();
    const eng::Vec3 p = Transform().position();
    return {p.x + center.x + size.x / 2 * pivot_x, p.y + center.y + size.y / 2 * pivot_y, p.z};
}

eng::Rect objectSizeGetter::GetObjectRect() {
    CalculateSize();
    const eng::Vec3 p = Transform().position();
    return {p.x + center.x - size.x / 2, p.y + center.y - size.y / 2, size.x, size.y};
}

// The object's position cancels out, leaving only size and center: in the example above, pivot -1
// gives 1. Pivot (0, 0) gives minus the centre.
eng::Vec3 objectSizeGetter::GetLocalDistance(float pivot_x, float pivot_y) {
    const eng::Vec3 at = GetObjectPosition(pivot_x, pivot_y);
    const eng::Vec3 p = Transform().position();
    return {p.x - at.x, p.y - at.y, 0};
}

} // namespace game
