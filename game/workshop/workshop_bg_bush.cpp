/*
 * Keeps the bush's animators in step with one flag, _isAnim, which each touch flips and
 * SetComplete leaves on after taking the touch object out of the controller.
 */
#include "game/workshop/workshop_bg_bush.h"

#include "game/audio/audio_controller.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"
#include "game/toolkit/object_jelly.h"
#include "game/toolkit/sprite_animator.h"

namespace game {

void Workshop_BgBush::Init() {
    TouchObject* touch = _touchObject.get();
    if (!touch) return;
    touch->Init();
    touch->OnTouchObject_TouchDown = [this](TouchObject&, const TouchList&) { OnTouch_Down(); };
    // Added last, when the touch handler is already in place.
    if (TouchController* tc = TouchController::instance.get()) tc->AddObject(touch);
}

void Workshop_BgBush::OnTouch_Down() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::bush_rustle);
    for (auto& j : _jelly)
        if (Object_Jelly* jelly = j.get()) jelly->SetJelly();
    SetAnim(!_isAnim);
}

void Workshop_BgBush::SetComplete() {
    if (TouchController* tc = TouchController::instance.get())
        if (TouchObject* touch = _touchObject.get()) tc->RemoveObject(touch);
    SetAnim(true);
}

void Workshop_BgBush::SetAnim(bool flag) {
    // Acting only on a change means animators already playing are not started again, as when
    // SetComplete comes while the bush is waving.
    if (flag == _isAnim) return;
    _isAnim = flag;
    for (auto& a : _anim) {
        SpriteAnimator* anim = a.get();
        if (!anim) continue;
        if (flag) anim->Play();
        else anim->Stop();
    }
}

} // namespace game
