/*
 * Drives the container's scale for presses: TouchDown grows it, TouchUp brings it back to 1 and
 * Click plays a curve pulse. Each first stops routine_ and the idle animation, since two running
 * routines would fight over the same scale. The click is reported to the ButtonGeneral before the
 * release or pulse routine starts, so callers do not wait for the animation.
 */
#include "game/toolkit/button_general_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/flow/routine.h"
#include "game/toolkit/button_general.h"

namespace game {

// The routines hold the component by Ref and test it after each wait, as the button may be
// destroyed between frames.
struct ButtonRoutines {
    /// Scales the container from its current x, y to `to` at touch_speed, cosine-eased, on game time.
    static eng::Routine ScaleTo(eng::Ref<ButtonGeneral_Animation> self, float to, bool waitFrame) {
        if (waitFrame) co_await eng::nextFrame();
        if (!self) co_return;
        eng::Node& c = self->Container();
        const float sx = c.localScale().x, sy = c.localScale().y;
        // The larger gap is subtracted from `to` before dividing, so this is not distance over
        // speed. Growing from 1 to 1.1 takes |1.1 - 0.1| / 4 = 0.25 s, and shrinking back |1 -
        // 0.1| / 4 = 0.225 s.
        const float d = std::fabs(to - std::max(std::fabs(to - sx), std::fabs(to - sy))) /
                        ButtonGeneral_Animation::touch_speed;
        float e = 0;
        for (;;) {
            // d is 0 when the gap equals `to`, as from scale 0 to 1. The test avoids 0 / 0, and
            // the line after the loop then sets the target at once.
            const float t = d == 0 ? 0.0f : std::clamp(e / d, 0.0f, 1.0f);
            const float k = (1 - std::cos(eng::kPi * t)) / 2;
            c.setLocalScale({sx + (to - sx) * k, sy + (to - sy) * k, 1});
            // Tested after the scale is written, so the last pass has t = 1 and lands on the
            // target even if a long frame overshoots d.
            if (e >= d) break;
            co_await eng::nextFrame();
            if (!self) co_return;
            e += eng::Time::current().deltaTime;
        }
        if (d == 0) c.setLocalScale({to, to, 1});
    }
    static eng::Routine TouchUp(eng::Ref<ButtonGeneral_Animation> self) {
        co_await ScaleTo(self, 1, false);
        if (self) self->SetIdleAnimation(ButtonGeneral_IdleAnimation::IDLE_SIDE::center);
    }
    static eng::Routine Pulse(eng::Ref<ButtonGeneral_Animation> self) {
        float e = 0;
        for (;;) {
            const float t = std::clamp(e / 0.5f, 0.0f, 1.0f);
            // The curve gives an offset from scale 1: a value of 0.1 with koeff 1 means 1.1. It
            // has to end at 0 for the button to return to its normal size.
            const float s = self->touchDownCurve.evaluate(t) * self->animationCurveKoeff + 1;
            self->Container().setLocalScale({s, s, 1});
            if (e >= 0.5f) break;
            co_await eng::nextFrame();
            if (!self) co_return;
            e += eng::Time::current().deltaTime;
        }
    }
};

eng::Node& ButtonGeneral_Animation::Container() {
    // An unset container becomes this node and stays so for later calls.
    if (!containerTransform) containerTransform = eng::Ref<eng::Node>(&node());
    return *containerTransform;
}

void ButtonGeneral_Animation::Init(ButtonGeneral* owner) {
    button = eng::Ref<ButtonGeneral>(owner);
    if (script_IdleAnimation) script_IdleAnimation->Init();
}

void ButtonGeneral_Animation::SetIdleAnimation(ButtonGeneral_IdleAnimation::IDLE_SIDE idleSide) {
    if (script_IdleAnimation) script_IdleAnimation->IdleStart(idleSide);
}

void ButtonGeneral_Animation::IdleStop() {
    if (script_IdleAnimation) script_IdleAnimation->IdleStop();
}

void ButtonGeneral_Animation::StopAll() {
    stopRoutine(routine_);
    routine_ = {};
    IdleStop();
}

void ButtonGeneral_Animation::TouchDown() {
    StopAll();
    routine_ = startRoutine(ButtonRoutines::ScaleTo(eng::Ref<ButtonGeneral_Animation>(this), touchScaleKoeff, true));
}

void ButtonGeneral_Animation::TouchUp(bool withCompletion) {
    StopAll();
    if (withCompletion) OnTouchAnimation_Complete(); // the click fires as the shrinking starts
    // Tested after the click, whose handler may have switched this node off; no routine is started
    // then.
    if (!node().activeInHierarchy()) return;
    routine_ = startRoutine(ButtonRoutines::TouchUp(eng::Ref<ButtonGeneral_Animation>(this)));
}

void ButtonGeneral_Animation::Click() {
    StopAll();
    OnTouchAnimation_Complete();
    if (!node().activeInHierarchy()) return;
    routine_ = startRoutine(ButtonRoutines::Pulse(eng::Ref<ButtonGeneral_Animation>(this)));
}

void ButtonGeneral_Animation::OnTouchAnimation_Complete() {
    SetIdleAnimation(ButtonGeneral_IdleAnimation::IDLE_SIDE::center);
    if (ButtonGeneral* b = button.get()) b->OnClick_Complete();
}

} // namespace game
