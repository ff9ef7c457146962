/*
 * Runs one routine at a time that moves the sprite's alpha in a straight line from its present
 * value to a target, then reports through the show or hide callback. A new fade stops the running
 * one, so it picks up from the alpha already reached and the interrupted fade's callback does not
 * fire.
 */
#include "game/workshop/workshop_popup_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void Workshop_PopUp_Fade::FadeShow() { FadeTo(fadeAlpha); }

void Workshop_PopUp_Fade::FadeHide() { FadeTo(0); }

void Workshop_PopUp_Fade::FadeTo(float colorTo) {
    stopRoutine(fade_);
    fade_ = startRoutine(OnColor_Update(colorTo));
}

eng::Routine Workshop_PopUp_Fade::OnColor_Update(float colorTo) {
    eng::SpriteRenderer* sprite = fadeSpriteRenderer.get();
    const float from = sprite ? sprite->color.a : 0.0f;
    // Time follows from distance: going from 0 to 0.35 at 0.75 per second takes about 0.47
    // seconds, and half the way takes half as long.
    const float duration = fadeSpeed > 0 ? std::fabs(from - colorTo) / fadeSpeed : 0.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += node().world().time().deltaTime;
        // Looked up again on each pass, because the sprite may have gone while the routine was
        // suspended.
        if (eng::SpriteRenderer* s = fadeSpriteRenderer.get()) {
            const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 0.0f;
            s->color.a = from + t * (colorTo - from);
        }
        co_await eng::nextFrame();
    }
    if (colorTo != 0) {
        if (OnFade_ShowComplete) OnFade_ShowComplete();
    } else if (OnFade_HideComplete) {
        OnFade_HideComplete();
    }
}

} // namespace game
