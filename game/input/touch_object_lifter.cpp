/*
 * Slides a child container toward a touched point and, on release, snaps it back to its start
 * while returning the offset it had reached. The start position is captured once, by whichever
 * entry point runs first, and offsets are measured from it. A timed move is driven by one tween
 * whose id is kept, so that a new move or the release can stop it.
 */
#include "game/input/touch_object_lifter.h"

#include "engine/core/node.h"
#include "engine/tween/tweens.h"

namespace game {

void TouchObject_Lifter::TakeStart() {
    // Taken once only, so a call made while the container is already shifted cannot replace the
    // true start.
    if (startTaken_ || !transformContainer) return;
    startLocalPosition = transformContainer->localPosition();
    startTaken_ = true;
}

void TouchObject_Lifter::OnTouch_Down(eng::Vec3 globalPos) {
    if (!transformContainer) return;
    TakeStart();
    const eng::Vec3 local = transformContainer->inverseTransformPoint(globalPos);
    const eng::Vec2 target = local.xy() + tapPostionShift + startLocalPosition.xy();
    MoveTo(target, -1);
}

void TouchObject_Lifter::MoveTo(eng::Vec2 localTarget, float time) {
    eng::Node* c = transformContainer.get();
    if (!c) return;
    TakeStart();
    eng::tween::stop(c);
    if (tweenId_) eng::tween::stop(tweenId_);
    tweenId_ = 0;
    const eng::Vec2 from = c->localPosition().xy();
    // A negative time becomes distance over speed: 1 unit at 0.5 units per second takes 2 seconds.
    // A speed of zero or less gives 0, which avoids the division and jumps at once.
    if (time < 0) time = shiftMoveSpeed > 0 ? (localTarget - from).length() / shiftMoveSpeed : 0.0f;
    if (time == 0) {
        c->setLocalPosition({localTarget.x, localTarget.y, 0});
        return;
    }
    eng::Ref<TouchObject_Lifter> self(this);
    auto prev = std::make_shared<eng::Vec2>(from);
    eng::Tween& t = eng::tween::value(&node(), 0, 1, time).setEase(eng::Ease::InOutSine);
    t.setOnUpdate([self, prev, from, localTarget](float v) {
        if (!self || !self->transformContainer) return;
        eng::Node* n = self->transformContainer.get();
        const eng::Vec2 p = eng::Vec2::lerp(from, localTarget, v);
        n->setLocalPosition({p.x, p.y, n->localPosition().z});
        // Listeners get the step since the previous update, not the total distance from the start.
        const eng::Vec2 shift = p - *prev;
        *prev = p;
        if (self->OnLifter_PositionUpdate) self->OnLifter_PositionUpdate(shift);
    });
    tweenId_ = t.id();
}

eng::Vec3 TouchObject_Lifter::OnTouch_Up() {
    eng::Node* c = transformContainer.get();
    if (!c) return {};
    TakeStart();
    if (tweenId_) eng::tween::stop(tweenId_);
    tweenId_ = 0;
    eng::tween::stop(c);
    // Measured before the reset below, which would otherwise make it zero.
    const eng::Vec3 offset{c->localPosition().x - startLocalPosition.x, c->localPosition().y - startLocalPosition.y,
                           0};
    c->setLocalPosition(startLocalPosition);
    return offset;
}

} // namespace game
