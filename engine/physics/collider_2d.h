#pragma once
// Base of the 2D colliders. The outline is given in the node's local space and
// placed in the world through the node's localToWorld(), so rotation and
// non-uniform scale apply. The component's own enabled flag switches it.
//
// Trigger contacts are kept here, on the two colliders of each pair (as Refs),
// so nothing outlives a collider: when a collider stops being live (disabled,
// node deactivated, destroyed) its onDisable ends every contact at once and
// the listeners hear onTriggerExit2D.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/shape_2d.h"

namespace eng {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset;            ///< local shift of the outline
    bool isTrigger = false; ///< trigger events need at least one trigger in the pair

    /// The outline in world space now (empty when it has no area).
    virtual Shape2D worldShape() const = 0;
    bool overlapPoint(Vec2 worldPoint) const { return worldShape().contains(worldPoint); }
    Rect worldBounds() const { return worldShape().bounds(); }
    /// Rises with every collider made (2D and 3D share the count).
    std::uint64_t creationOrder() const { return order_; }
    /// The colliders this one is in trigger contact with, in contact order.
    std::vector<Collider2D*> contacts() const;

protected:
    Collider2D();
    /// Ends every trigger contact (final, so no subclass can skip that).
    void onDisable() final;

private:
    friend class Physics2D;
    std::uint64_t order_;
    std::vector<Ref<Collider2D>> contacts_;
};

namespace detail {
std::uint64_t nextColliderOrder();
}

} // namespace eng
