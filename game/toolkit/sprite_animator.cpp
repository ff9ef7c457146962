/*
 * Runs one coroutine that shows a frame, advances the index and waits for the frame time. The Play
 * overloads choose an animation and Resume keeps the current one; both go through StartRoutine,
 * which ends the previous routine first so that two never advance curImg together.
 */
#include "game/toolkit/sprite_animator.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void SpriteAnimator::start() {
    if (playOnAwakeID >= 0) Play(playOnAwakeID);
}

void SpriteAnimator::onEnable() {
    // Only the pause made by onDisable is lifted here; one made by Pause survives reactivation.
    if (animationState == ANIMATION_STATE::disable_pause) Resume();
}

void SpriteAnimator::onDisable() {
    // The routine ends with the component; it picks up again when reactivated.
    if (animationState == ANIMATION_STATE::play) animationState = ANIMATION_STATE::disable_pause;
}

void SpriteAnimator::Play(int _id) {
    if (_id < 0 || _id >= static_cast<int>(list_SpriteAnimatorStruct.size())) return;
    // curImg is not reset, so the new animation begins at the index already reached if it has that
    // many frames; Stop sets it to 0.
    curAnimStruct = _id;
    StartRoutine();
}

void SpriteAnimator::Play(const std::string& name) {
    for (std::size_t i = 0; i < list_SpriteAnimatorStruct.size(); ++i)
        if (list_SpriteAnimatorStruct[i].name == name) {
            Play(static_cast<int>(i));
            return;
        }
    // An unknown name plays the first animation.
    Play(0);
}

void SpriteAnimator::Play() { Play(0); }

void SpriteAnimator::Stop() {
    curImg = 0;
    stopRoutine(routine_);
    animationState = ANIMATION_STATE::stop;
}

void SpriteAnimator::Pause() {
    animationState = ANIMATION_STATE::pause;
    stopRoutine(routine_);
}

void SpriteAnimator::Resume() {
    if (curAnimStruct < 0) return;
    StartRoutine();
}

void SpriteAnimator::StartRoutine() {
    stopRoutine(routine_);
    // While inactive, only the chosen index is kept and the state does not change.
    if (!isActiveAndEnabled()) return;
    routine_ = startRoutine(Animate());
}

eng::Routine SpriteAnimator::Animate() {
    animationState = ANIMATION_STATE::play;
    direction_ = 1;
    for (;;) {
        if (curAnimStruct < 0 || curAnimStruct >= static_cast<int>(list_SpriteAnimatorStruct.size())) co_return;
        const SpriteAnimatorStruct& anim = list_SpriteAnimatorStruct[static_cast<std::size_t>(curAnimStruct)];
        const int count = anim.FrameCount();
        if (count == 0) {
            animationState = ANIMATION_STATE::stop;
            co_return;
        }
        // A frame index kept from a longer animation starts this one from its first frame.
        if (curImg >= count || curImg < 0) curImg = 0;
        if (eng::SpriteRenderer* display = selfSprite.get())
            display->sprite = anim.packed ? anim.packed->Show(curImg) : anim.list_Img[static_cast<std::size_t>(curImg)];
        curImg += direction_;
        if (curImg >= count) {
            if (anim.loopType == SpriteAnimatorStruct::LOOP_TYPE::pingpong) {
                // Both end frames show twice in a row: three frames run 0, 1, 2, 2, 1, 0, 0, 1.
                direction_ = -1;
                curImg = count - 1;
            } else if (anim.loopType == SpriteAnimatorStruct::LOOP_TYPE::loop) {
                curImg = 0;
            } else {
                curImg = 0;
                animationState = ANIMATION_STATE::stop;
                // Index and state are set first, so the callback finds the animator stopped at
                // frame 0.
                if (OnSpriteAnimatorComplete) OnSpriteAnimatorComplete(anim);
                co_return;
            }
        } else if (curImg < 0) {
            curImg = 0;
            direction_ = 1;
        }
        // curImg already names the next frame here, not the one on show.
        if (OnSpriteAnimatorFrameUpdate) OnSpriteAnimatorFrameUpdate(anim);
        co_await eng::seconds(anim.fps > 0 ? 1.0f / anim.fps : 0.0f);
    }
}

} // namespace game
