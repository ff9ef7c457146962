/*
 * Advances timed animations once a frame and hands the eased results to nodes or callbacks.
 * Factory methods go through add(), which stores a tween and returns a reference for chained setup
 * before its first step. step() filters out dead, ownerless or inactive cases, picks the clock and
 * calls stepBy(), which handles delay, start and loop legs and passes a 0 to 1 ratio to apply().
 * Ending or stopping a tween sets dead_; step() erases the marked ones after its loop, so
 * callbacks may stop or add tweens meanwhile.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {
// Sums of 1/60 s frames drift a little; a leg ends when it is this close.
constexpr float kTimeEpsilon = 1e-5f;
} // namespace

void Tween::apply(float t) {
    // Value tweens return before the owner lookup, so they work without a node; their result
    // reaches the caller only through onUpdate_.
    if (kind_ == Kind::Value) {
        float v = easeBetween(ease_, from_, to_, t);
        if (onUpdate_) onUpdate_(v);
        return;
    }
    Node* n = owner_.get();
    if (!n) return;
    Vec3 v{easeBetween(ease_, fromVec_.x, toVec_.x, t), easeBetween(ease_, fromVec_.y, toVec_.y, t),
           easeBetween(ease_, fromVec_.z, toVec_.z, t)};
    switch (kind_) {
    case Kind::Position: n->setPosition(v); break;
    case Kind::LocalPosition: n->setLocalPosition(v); break;
    case Kind::Scale: n->setLocalScale(v); break;
    case Kind::Value: break;
    }
    // At t = 1 the callback gets exactly 1, free of rounding in the curve. Punch is exempt and
    // reports whatever its curve gives there.
    if (onUpdate_) onUpdate_(ease_ == Ease::Punch ? ease(ease_, t) : (t >= 1 ? 1.0f : ease(ease_, t)));
}

// Returns false once the tween has ended.
bool Tween::stepBy(float dt) {
    // Time left over from the delay goes into the first leg: with a delay of 0.05 and dt of 0.06,
    // the leg starts with 0.01 already elapsed.
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > kTimeEpsilon) return true;
        dt = std::max(0.0f, -delay_);
        delay_ = 0;
    }
    if (!started_) {
        started_ = true;
        Node* n = owner_.get();
        // The start is read here, after the delay, so a node moved during the delay animates from
        // where it now is. A start given through setFrom is kept.
        if (kind_ != Kind::Value && !hasFrom_ && n) {
            fromVec_ = kind_ == Kind::Position ? n->position()
                       : kind_ == Kind::LocalPosition ? n->localPosition()
                                                      : n->localScale();
        }
        // A speed replaces the duration given at creation, and needs the start value read above: 3
        // units at speed 2 take 1.5 s.
        if (speed_ > 0) {
            float distance = kind_ == Kind::Value ? std::fabs(to_ - from_) : (toVec_ - fromVec_).length();
            duration_ = distance / speed_;
        }
        if (onStart_) onStart_();
        // onStart_ may have stopped this tween; leaving here keeps it from touching the node.
        if (dead_) return false;
    }
    elapsed_ += dt;
    // One long frame can finish several legs. With duration 0.1 and dt 0.25, two legs are counted
    // and the third is applied at t = 0.5.
    while (true) {
        if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) {
            float t = elapsed_ / duration_;
            apply(reversed_ ? 1 - t : t);
            return !dead_;
        }
        // a leg ended
        if (loop_ == LoopMode::None) {
            apply(1);
            if (dead_) return false;
            // Marked dead before the callback, so find() and isTweening() no longer report this
            // tween while onComplete_ runs.
            dead_ = true;
            if (onComplete_) onComplete_();
            return false;
        }
        ++legsDone_;
        if (loop_ == LoopMode::PingPong) reversed_ = !reversed_;
        const int legsPerCycle = loop_ == LoopMode::PingPong ? 2 : 1;
        // Two ping-pong cycles make four legs and end at ratio 0, the start value; plain loops end
        // at 1.
        if (cycles_ > 0 && legsDone_ >= cycles_ * legsPerCycle) {
            apply(loop_ == LoopMode::PingPong ? 0 : 1);
            if (dead_) return false;
            dead_ = true;
            if (onComplete_) onComplete_();
            return false;
        }
        // A zero-length leg takes nothing off elapsed_, so an endless loop would never leave this
        // while without the return.
        if (duration_ <= 0) {
            apply(reversed_ ? 1 : 0);
            elapsed_ = 0;
            return !dead_; // one leg per frame at most
        }
        elapsed_ -= duration_;
    }
}

Tween& Tweens::add(Tween::Kind kind, Node* owner, float duration) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->kind_ = kind;
    t->owner_ = Ref<Node>(owner);
    // Tells a tween created without an owner from one whose owner has since gone; step() kills
    // only the latter.
    t->hasOwner_ = owner != nullptr;
    t->duration_ = std::max(0.0f, duration);
    Tween& ref = *t;
    // The vector holds pointers, so the returned reference survives its growth, until the tween is
    // erased.
    tweens_.push_back(std::move(t));
    return ref;
}

Tween& Tweens::value(Node* owner, float from, float to, float duration) {
    Tween& t = add(Tween::Kind::Value, owner, duration);
    t.from_ = from;
    t.to_ = to;
    return t;
}

Tween& Tweens::move(Node* owner, Vec3 to, float duration) {
    Tween& t = add(Tween::Kind::Position, owner, duration);
    t.toVec_ = to;
    return t;
}

Tween& Tweens::moveLocal(Node* owner, Vec3 to, float duration) {
    Tween& t = add(Tween::Kind::LocalPosition, owner, duration);
    t.toVec_ = to;
    return t;
}

Tween& Tweens::scale(Node* owner, Vec3 to, float duration) {
    Tween& t = add(Tween::Kind::Scale, owner, duration);
    t.toVec_ = to;
    return t;
}

void Tweens::stop(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t->id_ == id) t->dead_ = true;
}

void Tweens::stop(const Node* owner, bool includeChildren) {
    if (!owner) return;
    for (auto& t : tweens_) {
        Node* n = t->owner_.get();
        if (!n) continue;
        if (n == owner || (includeChildren && n->isDescendantOf(owner))) t->dead_ = true;
    }
}

bool Tweens::isTweening(const Node* owner) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->dead_ && t->owner_.get() == owner; });
}

Tween* Tweens::find(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t->id_ == id && !t->dead_) return t.get();
    return nullptr;
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead_; }));
}

void Tweens::step() {
    const Time& time = world_.time();
    const std::size_t n = tweens_.size(); // tweens added by callbacks start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Stays valid even if a callback adds tweens and the vector reallocates.
        Tween& t = *tweens_[i];
        if (t.dead_) continue;
        Node* owner = t.owner_.get();
        if (t.hasOwner_ && (!owner || owner->isDestroying())) {
            t.dead_ = true;
            continue;
        }
        // Skipped before any time is counted, so delay and progress resume where they stopped.
        if (owner && !owner->activeInHierarchy()) continue;
        float dt = t.ignoreTimeScale_ ? time.unscaledDeltaTime : time.deltaTime;
        // A standard exception from a callback ends that tween alone; the rest still step this
        // frame.
        try {
            if (!t.stepBy(dt)) t.dead_ = true;
        } catch (const std::exception& e) {
            Log::error("Tween callback threw: ", e.what());
            t.dead_ = true;
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead_; }),
                  tweens_.end());
}

namespace tween {
Tween& value(Node* owner, float from, float to, float duration) {
    return World::current().tweens().value(owner, from, to, duration);
}
Tween& move(Node* owner, Vec3 to, float duration) { return World::current().tweens().move(owner, to, duration); }
Tween& moveLocal(Node* owner, Vec3 to, float duration) {
    return World::current().tweens().moveLocal(owner, to, duration);
}
Tween& scale(Node* owner, Vec3 to, float duration) { return World::current().tweens().scale(owner, to, duration); }
void stop(std::uint64_t id) { World::current().tweens().stop(id); }
void stop(const Node* owner, bool includeChildren) { World::current().tweens().stop(owner, includeChildren); }
bool isTweening(const Node* owner) { return World::current().tweens().isTweening(owner); }
} // namespace tween

} // namespace eng
