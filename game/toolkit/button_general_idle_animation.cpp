/*
 * Drives a repeating scale loop by chaining tweens: when one ends, its callback starts the next
 * toward the opposite pose. A start request enters the chain at a chosen pose, and a stop request
 * runs one last tween whose callback ends the chain. The steps share the recorded rest scale, the
 * pose being headed for and a running flag. The rest scale must be recorded before the first
 * start, because the poses are computed from it.
 */
#include "game/toolkit/button_general_idle_animation.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {

eng::Node& ButtonGeneral_IdleAnimation::Target() {
    if (!idleTransform) idleTransform = eng::Ref<eng::Node>(&node());
    return *idleTransform;
}

void ButtonGeneral_IdleAnimation::Init() { startLocalScale = Target().localScale(); }

// What one axis gains the other loses: with a rest scale of 1 and idleKoeff 0.05, x gives (1.05,
// 0.95) and y gives (0.95, 1.05). Other sides give the rest scale.
eng::Vec3 ButtonGeneral_IdleAnimation::Pose(IDLE_SIDE side) const {
    const eng::Vec3 s = startLocalScale;
    switch (side) {
    case IDLE_SIDE::x: return {s.x + idleKoeff, s.y - idleKoeff, s.z};
    case IDLE_SIDE::y: return {s.x - idleKoeff, s.y + idleKoeff, s.z};
    default: return s;
    }
}

void ButtonGeneral_IdleAnimation::GoTo(IDLE_SIDE side, float speed, eng::Ease ease,
                                       void (ButtonGeneral_IdleAnimation::*done)()) {
    isAnimation = true;
    idleSideTo = side;
    eng::tween::stop(&node());
    // The callback can run after this component is gone, so it holds a Ref and tests it before
    // calling done.
    eng::Ref<ButtonGeneral_IdleAnimation> self(this);
    eng::tween::scale(&Target(), Pose(side), 1).setSpeed(speed).setEase(ease).setOnComplete([self, done] {
        if (self) (self.get()->*done)();
    });
}

void ButtonGeneral_IdleAnimation::IdleStart(IDLE_SIDE side) {
    switch (side) {
    case IDLE_SIDE::none: IdleStop(); break;
    case IDLE_SIDE::center: OnCenter_Complete(); break;
    case IDLE_SIDE::x: OnX_Complete(); break;
    case IDLE_SIDE::y: OnY_Complete(); break;
    case IDLE_SIDE::random: {
        const int r = node().world().random().range(0, 3);
        // Recurses only once, because the side passed on is a concrete one.
        IdleStart(r == 0 ? IDLE_SIDE::center : r == 1 ? IDLE_SIDE::x : IDLE_SIDE::y);
        break;
    }
    }
}

void ButtonGeneral_IdleAnimation::OnCenter_Complete() {
    // From rest the scale jumps straight to the pose. A start during a running animation skips the
    // jump, so the next tween continues from the present scale.
    if (!isAnimation) Target().setLocalScale(startLocalScale);
    const int r = node().world().random().range(0, 100);
    IDLE_SIDE to;
    if (idleSideTo == IDLE_SIDE::x) to = IDLE_SIDE::y;
    else if (idleSideTo == IDLE_SIDE::y) to = IDLE_SIDE::x;
    else to = r > 50 ? IDLE_SIDE::y : IDLE_SIDE::x;
    GoTo(to, idleSpeed, idleCurve,
         to == IDLE_SIDE::x ? &ButtonGeneral_IdleAnimation::OnX_Complete : &ButtonGeneral_IdleAnimation::OnY_Complete);
}

void ButtonGeneral_IdleAnimation::OnX_Complete() {
    if (!isAnimation) Target().setLocalScale(Pose(IDLE_SIDE::x));
    GoTo(IDLE_SIDE::y, idleSpeed, idleCurve, &ButtonGeneral_IdleAnimation::OnY_Complete);
}

void ButtonGeneral_IdleAnimation::OnY_Complete() {
    if (!isAnimation) Target().setLocalScale(Pose(IDLE_SIDE::y));
    GoTo(IDLE_SIDE::x, idleSpeed, idleCurve, &ButtonGeneral_IdleAnimation::OnX_Complete);
}

void ButtonGeneral_IdleAnimation::IdleStop(IDLE_SIDE side) {
    GoTo(side, stopSpeed, stopCurve, &ButtonGeneral_IdleAnimation::OnStop_Complete);
}

void ButtonGeneral_IdleAnimation::OnStop_Complete() {
    // Writes the exact rest scale, so repeated starts and stops cannot accumulate rounding drift.
    Target().setLocalScale(startLocalScale);
    isAnimation = false;
}

} // namespace game
