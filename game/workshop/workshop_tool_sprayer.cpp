/*
 * Turns the base class's work signal into a visible spray, with the sprite's enabled state as the
 * record of whether it is on. A single routine handle holds the delayed stop, which a return to
 * the car or a release cancels.
 */
#include "game/workshop/workshop_tool_sprayer.h"

#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "game/toolkit/sprite_animator.h"

namespace game {

namespace {
constexpr float kStopDelay = 0.5f;
}

bool Workshop_Tool_Sprayer::IsSprayShown() const {
    const SpriteAnimator* anim = spriteAnimator.get();
    const eng::SpriteRenderer* sprite = anim ? anim->selfSprite.get() : nullptr;
    return sprite && sprite->enabled();
}

void Workshop_Tool_Sprayer::SetToolWork_Virtual(bool flag, bool isTouchUp) {
    if (flag == IsSprayShown()) {
        // Back over the car while a delayed stop waits: keep spraying.
        if (flag) stopRoutine(delayedStop_);
        return;
    }
    if (!flag && !isTouchUp) {
        // Moving off the car repeats this call on each update. Restarting the routine every time
        // would keep pushing the stop back, so one that is running is left to finish.
        if (!isRoutineRunning(delayedStop_)) delayedStop_ = startRoutine(StopAfterDelay());
        return;
    }
    // A stop left pending here could fire later and switch off a spray begun in the meantime.
    stopRoutine(delayedStop_);
    SetSpray(flag);
}

void Workshop_Tool_Sprayer::SetSpray(bool flag) {
    SpriteAnimator* anim = spriteAnimator.get();
    if (!anim) return;
    if (eng::SpriteRenderer* sprite = anim->selfSprite.get()) sprite->setEnabled(flag);
    if (flag) anim->Play(0);
    else anim->Stop();
}

eng::Routine Workshop_Tool_Sprayer::StopAfterDelay() {
    co_await eng::seconds(kStopDelay);
    SetSpray(false);
}

} // namespace game
