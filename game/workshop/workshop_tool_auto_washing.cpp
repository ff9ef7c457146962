/*
 * Drives a machine through one timed cycle: the end of the slide-in starts the effects and a
 * routine that reports progress, and the end of that routine stops them and calls Hide. The base
 * class wires the slide events to these overrides in its Init, so Init has to come before Show.
 */
#include "game/workshop/workshop_tool_auto_washing.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/toolkit/sprite_animator.h"

namespace game {

namespace {
constexpr float kSoundFade = 0.5f;
}

void Workshop_Tool_AutoWashing::Init_Virtual() { PlayWashingAnim(false); }

void Workshop_Tool_AutoWashing::PlayWashingAnim(bool flag) {
    if (eng::ParticleSystem* steam = particleSteam.get()) {
        steam->emissionEnabled = flag;
        // A system that is already emitting is not played again, so repeating the call with true
        // does not restart it.
        if (flag && !steam->isEmitting()) steam->play();
    }
    for (auto& ref : list_spriteAnimator) {
        SpriteAnimator* anim = ref.get();
        if (!anim) continue;
        if (eng::SpriteRenderer* sprite = anim->selfSprite.get()) sprite->setEnabled(flag);
        if (flag) anim->Play(0);
        else anim->Stop();
    }
}

// Replaces the base version without calling it, so finishing the slide-in does not add the machine
// to the touch controller.
void Workshop_Tool_AutoWashing::OnObjectAnimation_ShowComplete() {
    if (OnAutoWashingAnimation_ShowComplete) OnAutoWashingAnimation_ShowComplete();
    if (Car_General* car = carGeneral.get()) {
        car->SetFace(0, Car_Face::FACE_TYPE::smile);
        if (toolType == TOOL_TYPE::auto_wash) car->SetEyeHide(false);
    }
    PlayWashingAnim(true);
    startRoutine(Run());
}

void Workshop_Tool_AutoWashing::OnObjectAnimation_HideComplete() {
    if (OnAutoWashingAnimation_HideComplete) OnAutoWashingAnimation_HideComplete();
}

eng::Routine Workshop_Tool_AutoWashing::Run() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySoundLoop(soundType, kSoundFade);
    float elapsed = 0;
    // A washingTime of zero or less skips the loop, so the cycle ends without a progress report.
    while (elapsed < washingTime) {
        elapsed += node().world().time().deltaTime;
        // The clamp makes the last report exactly 1 when a frame overshoots: 5.01 seconds out of 5
        // would otherwise give 1.002.
        const float progress = washingTime > 0 ? std::clamp(elapsed / washingTime, 0.0f, 1.0f) : 0.0f;
        if (OnAutoWashing_Processing) OnAutoWashing_Processing(progress);
        co_await eng::nextFrame();
    }
    if (AudioController* audio = AudioController::Instance()) audio->StopSound(soundType, kSoundFade);
    PlayWashingAnim(false);
    if (Car_General* car = carGeneral.get()) {
        car->SetFace(0, Car_Face::FACE_TYPE::happy);
        // The two kinds change the eyes at opposite ends of the cycle: auto_wash calls
        // SetEyeHide(false) at the start, auto_dry calls it with true here.
        if (toolType == TOOL_TYPE::auto_dry) car->SetEyeHide(true);
    }
    Hide();
}

} // namespace game
