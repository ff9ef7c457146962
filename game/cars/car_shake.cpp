/*
 * Moves the car body up and down around a stored rest position. Init must run first, since the
 * other motions measure from startBodyPos. While travelling, the height is set directly by
 * MoveUpdate; the loop, the settling and the jump are tweens on the same node, so a new motion
 * stops the running tween before it takes over.
 */
#include "game/cars/car_shake.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace game {

eng::Node* Car_Shake::Body() { return bodyTransform ? bodyTransform.get() : &node(); }

// The first call records the rest position; later calls put the body back there, so a call in
// mid-bounce does not shift the rest height.
void Car_Shake::Init() {
    if (!isinit) {
        isinit = true;
        startBodyPos = Body()->localPosition();
    } else {
        Body()->setLocalPosition(startBodyPos);
    }
}

void Car_Shake::MoveStart() { node().world().tweens().stop(Body()); }

// The height follows distance, not time, and turns round at either limit. With the default values
// and rest at 0, steps of 0.4 raise the body by 0.02: 0.02, 0.04, then 0.06 is cut to 0.05 and
// sign flips, so the next step gives 0.03. A negative shift works too, as the first step below
// rest flips sign.
void Car_Shake::MoveUpdate(float shift) {
    eng::Node* body = Body();
    eng::Vec3 p = body->localPosition();
    p.y += shakeK * sign * shift;
    if (p.y > startBodyPos.y + shakeH) {
        sign = -sign;
        p.y = startBodyPos.y + shakeH;
    } else if (p.y < startBodyPos.y) {
        sign = -sign;
        p.y = startBodyPos.y;
    }
    body->setLocalPosition(p);
}

void Car_Shake::MoveLoop() {
    eng::Node* body = Body();
    node().world().tweens().stop(body);
    node().world()
        .tweens()
        .moveLocal(body, RestAt(shakeH), 0)
        .setSpeed(shakeBackSpeed)
        .setEase(eng::Ease::InOutSine)
        .setLoop(eng::LoopMode::PingPong);
}

void Car_Shake::ShowComplete() {
    sign = -1;
    eng::Node* body = Body();
    node().world().tweens().stop(body);
    // The tween may outlast this component, so the callback holds a Ref and checks it instead of
    // using this.
    eng::Ref<Car_Shake> self(this);
    node().world()
        .tweens()
        .moveLocal(body, startBodyPos, 0)
        .setSpeed(shakeBackSpeed)
        .setEase(eng::Ease::OutBack)
        .setOnComplete([self] {
            if (!self) return;
            self->sign = 1;
            if (self->OnShake_StopComplete) self->OnShake_StopComplete();
        });
}

void Car_Shake::HideComplete() {
    sign = 1;
    node().world().tweens().stop(Body());
    Body()->setLocalPosition(startBodyPos);
}

// Rises at four times the return speed. With the defaults, 0.05 units up at 0.2 per second takes
// 0.25 seconds and the way back at 0.05 takes 1 second. OnShake_JumpComplete comes after the
// second tween.
void Car_Shake::Jump() {
    eng::Node* body = Body();
    eng::Tweens& tweens = node().world().tweens();
    tweens.stop(body);
    eng::Ref<Car_Shake> self(this);
    tweens.moveLocal(body, RestAt(shakeH), 0)
        .setSpeed(4 * shakeBackSpeed)
        .setEase(eng::Ease::OutSine)
        .setOnComplete([self] {
            if (!self) return;
            self->node()
                .world()
                .tweens()
                .moveLocal(self->Body(), self->startBodyPos, 0)
                .setSpeed(self->shakeBackSpeed)
                .setEase(eng::Ease::OutElastic)
                .setOnComplete([self] {
                    if (self && self->OnShake_JumpComplete) self->OnShake_JumpComplete();
                });
        });
}

} // namespace game
