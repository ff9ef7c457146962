#pragma once
// Point queries and trigger contacts over the colliders of one World.
//
// Physics2D keeps no state of its own: it finds the colliders by walking the
// World's tree, and the trigger contacts live on the colliders themselves.
// So any number of Physics2D values may be made for a World, on demand
// (`Physics2D::current()` is the one for World::current()); the app plugs one
// into its frame loop:
//   loop.fixedStages.push_back([physics = Physics2D(world)](float dt) mutable { physics.step(dt); });
//
// Queries see colliders that are enabled, on a node active in the hierarchy,
// and not being destroyed. Returned pointers are valid until the end of the
// frame; keep a Ref for longer.
#include <vector>

#include "engine/core/math.h"

namespace eng {

class World;
class Collider2D;
class BoxCollider3D;

class Physics2D {
public:
    explicit Physics2D(World& world) : world_(&world) {}
    /// For World::current(); with no World at all, queries find nothing.
    static Physics2D current();

    /// Every live collider containing the point, in creation order.
    std::vector<Collider2D*> overlapPointAll(Vec2 point) const;
    /// The containing collider nearest the camera: smallest world z of its
    /// node; of equal z the most recently created. Null when none.
    Collider2D* overlapPoint(Vec2 point) const;
    /// The same two queries for 3D boxes, looking along z (z of the box's world centre).
    std::vector<BoxCollider3D*> overlapPointAll3D(Vec2 point) const;
    BoxCollider3D* overlapPoint3D(Vec2 point) const;
    /// Every live 2D collider, in creation order.
    std::vector<Collider2D*> colliders() const;
    /// Whether two colliders' world outlines touch or overlap (trigger flags ignored).
    static bool overlap(const Collider2D& a, const Collider2D& b);

    /// One fixed step of trigger contacts: for every pair of live colliders on
    /// different nodes, at least one of them a trigger, whose outlines overlap:
    /// onTriggerEnter2D on the first step they overlap, onTriggerStay2D on each
    /// later one, onTriggerExit2D on the first step they no longer do. Exits
    /// come first, then enters and stays in pair order (by creation order).
    /// Listeners are every ITriggerListener2D component of each node (the
    /// earlier-created collider's node first) that is not being destroyed.
    /// When a listener ends the contact while an enter or stay is being
    /// reported, the listeners not yet called skip it and hear only the exit.
    void step(float fixedDt);

private:
    friend class Collider2D;
    enum class Contact { Enter, Stay, Exit };
    static void notify(Contact kind, Collider2D& a, Collider2D& b);
    static void endContacts(Collider2D& collider);
    Physics2D() = default;
    World* world_ = nullptr;
};

} // namespace eng
