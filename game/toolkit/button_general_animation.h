#pragma once
// A button's press animation: grow while held, shrink back on release, or a
// curve-driven pulse for buttons that click on the down.
#include <functional>

#include "engine/core/component.h"
#include "engine/render/animation_curve.h"
#include "engine/core/ref.h"
#include "game/toolkit/button_general_idle_animation.h"

namespace game {

class ButtonGeneral;

class ButtonGeneral_Animation : public eng::Component {
public:
    static constexpr float touch_speed = 4;

    eng::Ref<eng::Node> containerTransform;
    /// Scale curve of the down click over t in 0..1 (from the scene).
    eng::AnimationCurve touchDownCurve;
    eng::Ref<ButtonGeneral_IdleAnimation> script_IdleAnimation;
    float touchScaleKoeff = 1.1f;
    float animationCurveKoeff = 1;
    eng::Ref<ButtonGeneral> button;

    void Init(ButtonGeneral* owner);
    void SetIdleAnimation(ButtonGeneral_IdleAnimation::IDLE_SIDE idleSide);
    void IdleStop();
    /// Stops every running press animation (the idle one goes back to the centre pose).
    void StopAll();
    void TouchDown();
    void TouchUp(bool withCompletion);
    void Click();

private:
    eng::Node& Container();
    void OnTouchAnimation_Complete();
    eng::RoutineHandle routine_;
    friend struct ButtonRoutines;
};

} // namespace game
