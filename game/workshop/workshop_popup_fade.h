#pragma once
// Dims the scene behind a choice board: a full-screen sprite whose alpha
// moves toward a target at a fixed speed.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Workshop_PopUp_Fade : public eng::Component {
public:
    std::function<void()> OnFade_ShowComplete, OnFade_HideComplete;
    eng::Ref<eng::SpriteRenderer> fadeSpriteRenderer;
    float fadeSpeed = 0.75f; ///< alpha per second
    float fadeAlpha = 0.35f; ///< alpha when shown

    void FadeShow();
    void FadeHide();

private:
    void FadeTo(float colorTo);
    eng::Routine OnColor_Update(float colorTo);
    eng::RoutineHandle fade_;
};

} // namespace game
