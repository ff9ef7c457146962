/*
 * Finds live colliders by walking a World's tree, answers point queries on them and turns overlaps
 * into trigger events. A step collects the overlapping pairs, then compares them with the contacts
 * recorded on the colliders: lost ones send exits, new ones enters, kept ones stays. A contact is
 * stored on both colliders, and both lists are updated before notify reports it. Listeners may
 * disable or destroy either side, so pairs and listeners are held as Refs and looked up again
 * before use.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_listener_2d.h"

namespace eng {
namespace {

// Gathers active, enabled components of type T; a null world gives an empty list. The sort is
// needed because the walk follows the tree, while callers rely on creation order for ties and for
// which collider of a pair comes first.
template <class T> std::vector<T*> liveInWorld(World* world) {
    std::vector<T*> out;
    if (!world) return out;
    for (std::size_t i = 0; i < world->rootCount(); ++i)
        for (T* c : world->root(i)->getAllInChildren<T>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

struct Pair {
    Ref<Collider2D> a, b; ///< a was created first
};

} // namespace

Physics2D Physics2D::current() {
    Physics2D physics;
    physics.world_ = World::currentOrNull();
    return physics;
}

std::vector<Collider2D*> Physics2D::colliders() const { return liveInWorld<Collider2D>(world_); }

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders())
        if (c->overlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 point) const {
    Collider2D* best = nullptr;
    float bestZ = 0;
    // Creation order ascending, so `<=` lets the later of equal z win.
    for (Collider2D* c : overlapPointAll(point)) {
        float z = c->node().position().z;
        // The !best test lets the first candidate in even when its z is above the initial 0. With
        // z of 2, 1 and 1 in creation order, the third one wins.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

std::vector<BoxCollider3D*> Physics2D::overlapPointAll3D(Vec2 point) const {
    std::vector<BoxCollider3D*> out;
    for (BoxCollider3D* c : liveInWorld<BoxCollider3D>(world_))
        if (c->overlapPoint(point)) out.push_back(c);
    return out;
}

BoxCollider3D* Physics2D::overlapPoint3D(Vec2 point) const {
    BoxCollider3D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider3D* c : overlapPointAll3D(point)) {
        // Compares box centres, not node positions as in 2D, so a shifted `center` can change
        // which box is in front.
        float z = c->worldCenter().z;
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

bool Physics2D::overlap(const Collider2D& a, const Collider2D& b) {
    return Shape2D::overlap(a.worldShape(), b.worldShape());
}

void Physics2D::step(float fixedDt) {
    (void)fixedDt; // contacts only: nothing moves by time
    const std::vector<Collider2D*> live = colliders();
    std::vector<Shape2D> shapes;
    shapes.reserve(live.size());
    // Outlines are taken once, before any listener runs, so a collider moved by a listener is not
    // judged at its new place in this step.
    for (Collider2D* c : live) shapes.push_back(c->worldShape());

    std::vector<Pair> touching;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D& a = *live[i];
            Collider2D& b = *live[j];
            if (&a.node() == &b.node() || !(a.isTrigger || b.isTrigger)) continue;
            if (Shape2D::overlap(shapes[i], shapes[j])) touching.push_back({Ref<Collider2D>(&a), Ref<Collider2D>(&b)});
        }

    // Exits: recorded contacts that no longer hold. Each pair is seen from its
    // earlier-created side; a contact of a collider that is no longer live is
    // normally ended by its onDisable already.
    std::vector<Pair> ended;
    for (Collider2D* a : live) {
        for (Collider2D* b : a->contacts()) {
            // An older, live b handles the pair on its own turn, so the exit is not queued twice.
            // A b that is no longer live gets no turn, so a must do it.
            if (b->creationOrder() < a->creationOrder() && b->isActiveAndEnabled()) continue;
            bool holds = std::any_of(touching.begin(), touching.end(), [&](const Pair& p) {
                return (p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a);
            });
            if (!holds) ended.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b)});
        }
        auto& own = a->contacts_;
        own.erase(std::remove_if(own.begin(), own.end(), [](const Ref<Collider2D>& r) { return !r.get(); }),
                  own.end());
    }
    for (const Pair& p : ended) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b) continue;
        auto& la = a->contacts_;
        auto& lb = b->contacts_;
        auto ia = std::find(la.begin(), la.end(), p.b);
        if (ia == la.end()) continue; // already ended by a listener's change
        // Both sides are cleared before notify, so a listener that disables a or b now causes no
        // second exit for this pair.
        la.erase(ia);
        lb.erase(std::remove(lb.begin(), lb.end(), p.a), lb.end());
        if (a->creationOrder() < b->creationOrder()) notify(Contact::Exit, *a, *b);
        else notify(Contact::Exit, *b, *a);
    }

    // Enters and stays. Listeners may disable or destroy colliders as we go,
    // so each pair is checked again before it is reported.
    for (const Pair& p : touching) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        if (std::find(a->contacts_.begin(), a->contacts_.end(), p.b) != a->contacts_.end()) {
            notify(Contact::Stay, *a, *b);
        } else {
            // Recorded before the call because notify looks for the contact before each listener;
            // without the entry no enter would be delivered. It also lets a disable inside a
            // listener send the matching exit.
            a->contacts_.push_back(p.b);
            b->contacts_.push_back(p.a);
            notify(Contact::Enter, *a, *b);
        }
    }
}

void Physics2D::endContacts(Collider2D& collider) {
    // The list is moved out first, so the loop runs over a local one that listeners cannot change
    // while it is being read.
    std::vector<Ref<Collider2D>> contacts = std::move(collider.contacts_);
    collider.contacts_.clear();
    Ref<Collider2D> self(&collider);
    for (const Ref<Collider2D>& ref : contacts) {
        Collider2D* other = ref.get();
        if (!other) continue;
        auto& list = other->contacts_;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        // A listener called in an earlier round may have destroyed the collider itself.
        if (!self.get()) return;
        if (collider.creationOrder() < other->creationOrder()) notify(Contact::Exit, collider, *other);
        else notify(Contact::Exit, *other, collider);
    }
}

void Physics2D::notify(Contact kind, Collider2D& a, Collider2D& b) {
    Ref<Collider2D> refA(&a), refB(&b);
    // A listener may end the contact (disable, deactivate, destroy); then the
    // rest hear no enter or stay of it, only the exit that ending sent.
    auto contactHolds = [&] {
        // An exit is sent after the contact was erased, so looking it up would silence the exit.
        if (kind == Contact::Exit) return true;
        Collider2D* ca = refA.get();
        Collider2D* cb = refB.get();
        return ca && cb && ca->isActiveAndEnabled() && cb->isActiveAndEnabled() &&
               std::find(ca->contacts_.begin(), ca->contacts_.end(), refB) != ca->contacts_.end();
    };
    auto deliver = [&](Node& node, const Ref<Collider2D>& otherRef) {
        std::vector<Ref<ITriggerListener2D>> listeners;
        // Copied to Refs first, since a callback may add or remove components on this node during
        // the loop.
        for (ITriggerListener2D* l : node.getAll<ITriggerListener2D>()) listeners.emplace_back(l);
        for (const auto& ref : listeners) {
            ITriggerListener2D* listener = ref.get();
            Collider2D* other = otherRef.get();
            if (!listener || !ref.alive() || !other) continue;
            if (!contactHolds()) return;
            try {
                switch (kind) {
                case Contact::Enter: listener->onTriggerEnter2D(*other); break;
                case Contact::Stay: listener->onTriggerStay2D(*other); break;
                case Contact::Exit: listener->onTriggerExit2D(*other); break;
                }
            } catch (const std::exception& e) {
                Log::error("trigger listener on '", node.name(), "' threw: ", e.what());
            } catch (...) {
                Log::error("trigger listener on '", node.name(), "' threw");
            }
        }
    };
    // Taken before the first deliver, because a listener on a's node may destroy b's node.
    Ref<Node> nodeB(&b.node());
    deliver(a.node(), refB);
    if (Node* n = nodeB.get()) deliver(*n, refA);
}

} // namespace eng
