/*
 * Runs one playing sound with two routines: Life waits out the delay, plays and reports the end,
 * while Fade moves the "fade" factor over time. The source's volume is the product of all factors
 * in dictVolumeKoeff, so switches, fades and callers' own factors do not overwrite each other.
 * Either routine can end the instance through its parent controller.
 */
#include "game/audio/play_sound_class.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "game/audio/audio_controller.h"

namespace game {

struct PlaySoundRoutines {
    static eng::Routine Life(eng::Ref<PlaySoundClass> self) {
        if (self->playDelay > 0) {
            // Scene-set instances wait on game time; the flag's name is historic.
            if (self->playDelayTimeScaleIgnore) co_await eng::seconds(self->playDelay);
            else co_await eng::realSeconds(self->playDelay);
        }
        // The instance may be destroyed during any wait, so the reference is tested again after
        // each co_await.
        if (!self) co_return;
        // Fade waits for this to stop being negative.
        self->timePlayBegin = eng::Time::current().realtimeSinceStartup;
        if (self->audioSource) self->audioSource->play();
        if (self->isLoop && self->audioSource) co_return;
        while (self && self->audioSource && self->audioSource->isPlaying()) co_await eng::nextFrame();
        if (self && self->m_parent) self->m_parent->OnInstanceComplete(self.get());
    }

    static eng::Routine Fade(eng::Ref<PlaySoundClass> self, float from, float to, float time, bool isDestroy) {
        // A delayed sound fades when it starts.
        while (self && self->timePlayBegin < 0) co_await eng::nextFrame();
        if (!self) co_return;
        const std::int64_t startFrame = eng::Time::current().frameCount;
        float elapsed = 0;
        for (;;) {
            const eng::Time& t = eng::Time::current();
            // The starting frame adds nothing, since its delta belongs to time before the fade.
            // Fading 1 to 0 in 0.5 seconds at 0.1 per frame gives 1, then 0.8.
            if (t.frameCount != startFrame) elapsed += t.unscaledDeltaTime;
            // A time of zero or less finishes in the first pass and avoids dividing by zero.
            const float k = time <= 0 ? 1.0f : std::clamp(elapsed / time, 0.0f, 1.0f);
            self->SetVolumeKoeff("fade", from + k * (to - from));
            if (k >= 1) break;
            co_await eng::nextFrame();
            if (!self) co_return;
        }
        if (isDestroy && self->m_parent) self->m_parent->OnInstanceComplete(self.get());
    }
};

void PlaySoundClass::Play() {
    stopRoutine(lifeRoutine_);
    lifeRoutine_ = startRoutine(PlaySoundRoutines::Life(eng::Ref<PlaySoundClass>(this)));
}

void PlaySoundClass::VolumeFade(FADE_TYPE fadeType, float time, bool isDestroy) {
    if (fadeType == FADE_TYPE::none) {
        stopRoutine(fadeRoutine_);
        fadeRoutine_ = {};
        ApplyVolume();
        return;
    }
    auto it = dictVolumeKoeff.find("fade");
    // A new fade continues from the current factor, so reversing one makes no jump in volume.
    const float from = it != dictVolumeKoeff.end() ? it->second : (fadeType == FADE_TYPE::fadeIn ? 0.0f : 1.0f);
    const float to = fadeType == FADE_TYPE::fadeIn ? 1.0f : 0.0f;
    // Stopping the old fade also drops its pending destroy.
    stopRoutine(fadeRoutine_);
    fadeRoutine_ = startRoutine(PlaySoundRoutines::Fade(eng::Ref<PlaySoundClass>(this), from, to, time, isDestroy));
}

bool PlaySoundClass::IsFading() const { return isRoutineRunning(fadeRoutine_); }

void PlaySoundClass::SetVolumeKoeff(const std::string& key, float value) {
    dictVolumeKoeff[key] = value;
    ApplyVolume();
}

float PlaySoundClass::GetVolume() const {
    // One zero factor mutes the sound whatever the others are; 0.85 and 0.5 together give 0.425.
    float v = 1;
    for (const auto& [key, factor] : dictVolumeKoeff) v *= factor;
    return v;
}

void PlaySoundClass::ApplyVolume() {
    if (audioSource) audioSource->setVolume(GetVolume());
}

} // namespace game
