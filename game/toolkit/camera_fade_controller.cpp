/*
 * Animates the alpha of a cover sprite and reports when the animation ends. Each fade request
 * stores whom to tell and then starts one tween from the current alpha to 1 or 0. The tween's end
 * writes the exact final alpha, clears the progress flag and notifies the stored message target
 * and receiver. A new request replaces the running tween.
 */
#include "game/toolkit/camera_fade_controller.h"

#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "game/toolkit/i_message_receiver.h"

namespace game {

eng::Ref<CameraFadeController> CameraFadeController::instance;

void CameraFadeController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void CameraFadeController::Init() {
    instance = eng::Ref<CameraFadeController>(this);
    SetAlpha(1);
}

float CameraFadeController::Alpha() const { return selfSprite ? selfSprite->color.a : 0.0f; }

void CameraFadeController::SetAlpha(float alpha) {
    if (!selfSprite) return;
    selfSprite->color.a = alpha;
}

void CameraFadeController::CameraFadeIn(ICameraFade* _eventReceiver, float delay) {
    eventReceiver = eng::Ref<ICameraFade>(_eventReceiver);
    UpdateColor(1, delay);
}

void CameraFadeController::CameraFadeIn(eng::Node* _oncompletetarget, const std::string& _oncomplete) {
    oncompletetarget = eng::Ref<eng::Node>(_oncompletetarget);
    oncomplete = _oncomplete;
    UpdateColor(1, 0);
}

void CameraFadeController::CameraFadeIn() {
    oncompletetarget.reset();
    oncomplete.clear();
    UpdateColor(1, 0);
}

void CameraFadeController::CameraFadeOut(ICameraFade* _eventReceiver) {
    eventReceiver = eng::Ref<ICameraFade>(_eventReceiver);
    UpdateColor(0, 0);
}

void CameraFadeController::CameraFadeOut(eng::Node* _oncompletetarget, const std::string& _oncomplete) {
    oncompletetarget = eng::Ref<eng::Node>(_oncompletetarget);
    oncomplete = _oncomplete;
    UpdateColor(0, 0);
}

void CameraFadeController::CameraFadeOut() {
    oncompletetarget.reset();
    oncomplete.clear();
    UpdateColor(0, 0);
}

void CameraFadeController::UpdateColor(float _to, float delay) {
    // A finished fade out may have disabled the sprite, and without this the next fade would not
    // be seen.
    if (selfSprite && !selfSprite->enabled()) selfSprite->setEnabled(true);
    // A fade still running is cut off where it stands; its end is never reported.
    eng::tween::stop(&node());
    // Set before the delay begins, so a fade that is still waiting already counts as in progress.
    isFadeInProgress = true;
    eng::Ref<CameraFadeController> self(this);
    // Starting from the present alpha avoids a jump when a fade is reversed midway. The duration
    // stays the same: going from 0.5 to 0 still takes timeCameraFade.
    eng::tween::value(&node(), Alpha(), _to, timeCameraFade)
        .setDelay(delay)
        .setIgnoreTimeScale(true)
        .setOnUpdate([self](float v) {
            if (self) self->SetAlpha(v);
        })
        .setOnComplete([self, _to] {
            if (!self) return;
            // OnColorComplete compares the alpha with exactly 0, so the end value is written here
            // and not left to the last update.
            self->SetAlpha(_to);
            self->OnColorComplete();
        });
}

void CameraFadeController::OnColorComplete() {
    isFadeInProgress = false;
    if (eng::Node* target = oncompletetarget.get())
        for (auto* r : target->getAll<IMessageReceiver>()) r->OnMessage(oncomplete);
    if (ICameraFade* receiver = eventReceiver.get()) {
        // Cleared before the call, so that a receiver starting another fade from its callback does
        // not have its new registration wiped. The sprite is likewise disabled before the call,
        // since the new fade enables it again.
        eventReceiver.reset();
        if (Alpha() == 0.0f) {
            if (selfSprite) selfSprite->setEnabled(false);
            receiver->OnCameraFadeOutComplete();
        } else {
            receiver->OnCameraFadeInComplete();
        }
    }
}

} // namespace game
