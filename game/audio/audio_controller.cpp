/*
 * Builds, registers and ends playing sounds. A play request either reuses a registered instance or
 * makes one: MakeInstance adds a PlaySoundClass to this node, gives it a voice from the current
 * backend and a clip from the collector, and Play starts it. Stop, fade, volume and query calls go
 * through Select, which filters the registry under the lock and hands back plain pointers to use
 * after its release. Stopping is a fade that ends in OnInstanceComplete, which takes the instance
 * out of the registry.
 */
#include "game/audio/audio_controller.h"

#include <algorithm>

#include "engine/core/node.h"
#include "game/audio/audio_clip_collector.h"
#include "game/audio/sound_backend.h"
#include "game/toolkit/camera_fade_controller.h"
#include "sdk/core/zanu_center.h"

namespace game {

eng::Ref<AudioController> AudioController::instance;

namespace {
// Music started or stopped without a given time fades as long as the camera does, or 0.8 seconds
// when there is no camera fade controller.
float DefaultFadeTime() {
    CameraFadeController* f = CameraFadeController::instance.get();
    return f ? f->timeCameraFade : 0.8f;
}
float Flag(bool on) { return on ? 1.0f : 0.0f; }
} // namespace

void AudioController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// Registration happens here and not in awake, so Instance() does not return this controller before
// Init has run. The switches are read at once so that the first instances get the right factors.
void AudioController::Init() {
    instance = eng::Ref<AudioController>(this);
    UpdateChange();
}

std::vector<PlaySoundClass*> AudioController::List_PlaySound() {
    return Select([](PlaySoundClass*) { return true; });
}

// The predicate runs with the mutex held, and std::mutex is not recursive, so it must not call
// back into anything that locks. The result holds plain pointers, meant for immediate use and not
// for keeping across frames.
template <class Pred> std::vector<PlaySoundClass*> AudioController::Select(Pred pred) {
    std::lock_guard lock(_lock);
    std::vector<PlaySoundClass*> out;
    // An instance may already be marked for destruction while its reference still resolves;
    // skipping it keeps callers from fading or reusing a sound that has ended.
    for (auto& r : list_PlaySound)
        if (PlaySoundClass* p = r.get(); p && !p->isDestroying() && pred(p)) out.push_back(p);
    return out;
}

PlaySoundClass* AudioController::MakeInstance(AUDIO_TYPE audioType, SOUND_TYPE soundType, MUSIC_TYPE musicType,
                                              float delay, bool isLoop, int instanceID, const std::string& tag,
                                              eng::Node* target) {
    // The lock refuses new instances only. Those already playing go on, and a "once" request can
    // still find and return one.
    if (isAudioControllerLock) return nullptr;
    auto* p = node().add<PlaySoundClass>();
    switch (audioType) {
    // The switch becomes a factor of 0 or 1, so a switched-off sound still runs and ends normally,
    // only silently. SetPauseOn and SetPauseOff write the same keys and must stay in step with
    // these.
    case AUDIO_TYPE::sound: p->dictVolumeKoeff["IsPlaySfx"] = Flag(_isPlaySfx); break;
    case AUDIO_TYPE::music: p->dictVolumeKoeff["IsPlayMusic"] = Flag(_isPlayMusic); break;
    case AUDIO_TYPE::voice:
        p->dictVolumeKoeff["IsPlayVoice"] = Flag(_isPlayVoice);
        // Factors multiply, so a voice plays at 1 * 0.85 = 0.85 with the switch on and at 0 with
        // it off.
        p->dictVolumeKoeff["default"] = 0.85f;
        break;
    case AUDIO_TYPE::none: break;
    }
    // Without a backend the instance has no source, and its life routine ends it as soon as the
    // delay is over, even if it was meant to loop.
    if (SoundBackend* b = SoundBackend::current()) {
        p->audioSource = b->createVoice(node());
        AudioClipCollector* c = AudioClipCollector::instance.get();
        std::shared_ptr<SoundClip> clip;
        if (c && audioType == AUDIO_TYPE::sound) clip = c->GetSound(soundType);
        if (c && audioType == AUDIO_TYPE::music) clip = c->GetMusic(musicType);
        if (p->audioSource) {
            p->audioSource->setClip(clip);
            p->audioSource->setLoop(isLoop);
        }
    }
    p->playDelay = delay;
    p->isLoop = isLoop;
    p->instanceID = instanceID;
    p->instanceTag = tag;
    p->selfAudioType = audioType;
    p->selfSoundType = soundType;
    p->selfMusicType = musicType;
    p->targetTransform = eng::Ref<eng::Node>(target);
    // The life routine reads true as a wait on eng::seconds and false as one on eng::realSeconds.
    p->playDelayTimeScaleIgnore = true;
    // Both routines report their end through m_parent, so it must be set before Play; otherwise
    // the instance would never leave the registry.
    p->m_parent = eng::Ref<AudioController>(this);
    // This has to follow the creation of the source and the factors above, since it does nothing
    // without a source. It sets the volume before the first sample plays.
    p->ApplyVolume();
    return p;
}

// --- sounds

PlaySoundClass* AudioController::PlaySound(SOUND_TYPE soundType, float delay, bool isLoop, bool isSoundOnce,
                                           float fadeTime, FADE_TYPE fadeType, int instanceID,
                                           const std::string& tag, eng::Node* targetTransform) {
    // Neither NONE nor ALL names a clip: nothing plays.
    if (soundType == SOUND_TYPE::NONE || soundType == SOUND_TYPE::ALL) return nullptr;
    PlaySoundClass* p = nullptr;
    // A reused instance keeps its own delay, loop, id, tag and target; those of this call are
    // ignored. The oldest match is taken.
    if (isSoundOnce) {
        auto existing = Select([&](PlaySoundClass* s) {
            return s->selfAudioType == AUDIO_TYPE::sound && s->selfSoundType == soundType;
        });
        if (!existing.empty()) p = existing.front();
    }
    if (!p) {
        p = MakeInstance(AUDIO_TYPE::sound, soundType, MUSIC_TYPE::NONE, delay, isLoop, instanceID, tag,
                         targetTransform);
        if (!p) return nullptr;
        {
            // Registered before Play, because a sound can end inside Play and OnInstanceComplete
            // must then find it here. The inner scope frees the mutex first, as that method locks
            // it too.
            std::lock_guard lock(_lock);
            list_PlaySound.push_back(eng::Ref<PlaySoundClass>(p));
        }
        p->Play();
    }
    if (p->isDestroying()) return nullptr; // a missing clip ended it at once
    // With FADE_TYPE::none this only stops a running fade and applies the volume again.
    p->VolumeFade(fadeType, fadeTime, false);
    return p;
}

PlaySoundClass* AudioController::PlaySound(SOUND_TYPE soundType) {
    return PlaySound(soundType, 0, false, false, 0, FADE_TYPE::none, 0, "", nullptr);
}
PlaySoundClass* AudioController::PlaySound(SOUND_TYPE soundType, float delay) {
    return PlaySound(soundType, delay, false, false, 0, FADE_TYPE::none, 0, "", nullptr);
}
PlaySoundClass* AudioController::PlaySound(SOUND_TYPE soundType, eng::Node* targetTransform) {
    return PlaySound(soundType, 0, false, false, 0, FADE_TYPE::none, 0, "", targetTransform);
}
PlaySoundClass* AudioController::PlaySound(SOUND_TYPE soundType, const std::string& tag) {
    return PlaySound(soundType, 0, false, false, 0, FADE_TYPE::none, 0, tag, nullptr);
}
PlaySoundClass* AudioController::PlaySoundOnce(SOUND_TYPE soundType, bool isLoop, float fadeTime, int instanceID,
                                               eng::Node* targetTransform) {
    return PlaySound(soundType, 0, isLoop, true, fadeTime, FADE_TYPE::fadeIn, instanceID, "", targetTransform);
}
// The fade-in matters even at zero time: an instance found while fading out has its pending end
// cancelled and its factor set back to 1.
PlaySoundClass* AudioController::PlaySoundOnce(SOUND_TYPE soundType) {
    return PlaySound(soundType, 0, false, true, 0, FADE_TYPE::fadeIn, 0, "", nullptr);
}
// Every call adds another instance, so two calls loop twice over. A looping sound with a source
// does not end by itself; one of the stop methods has to end it.
PlaySoundClass* AudioController::PlaySoundLoop(SOUND_TYPE soundType, float fadeTime, float delay, int instanceID,
                                               eng::Node* targetTransform, const std::string& tag) {
    return PlaySound(soundType, delay, true, false, fadeTime, FADE_TYPE::fadeIn, instanceID, tag, targetTransform);
}

// --- music

PlaySoundClass* AudioController::PlayMusic(MUSIC_TYPE musicType, float fadeTime, bool isMusicOnce) {
    if (musicType == MUSIC_TYPE::NONE || musicType == MUSIC_TYPE::ALL) return nullptr;
    PlaySoundClass* p = nullptr;
    if (isMusicOnce) {
        auto existing = Select([&](PlaySoundClass* s) {
            return s->selfAudioType == AUDIO_TYPE::music && s->selfMusicType == musicType;
        });
        if (!existing.empty()) p = existing.front();
    }
    if (!p) {
        p = MakeInstance(AUDIO_TYPE::music, SOUND_TYPE::NONE, musicType, 0, true, 0, "", nullptr);
        if (!p) return nullptr;
        // Written straight to the map, so the source does not hear of it yet; ApplyVolume below
        // passes the zero on before the fade begins.
        p->dictVolumeKoeff["fade"] = 0;
        p->Play();
        std::lock_guard lock(_lock);
        list_PlaySound.push_back(eng::Ref<PlaySoundClass>(p));
    }
    if (p->isDestroying()) return nullptr;
    p->ApplyVolume();
    // Music found in the middle of a fade-out is rescued here: at a factor of 0.4 it climbs from
    // 0.4 to 1 instead of ending.
    p->VolumeFade(FADE_TYPE::fadeIn, fadeTime, false);
    return p;
}

PlaySoundClass* AudioController::PlayMusic(MUSIC_TYPE musicType, float fadeTime) {
    return PlayMusic(musicType, fadeTime, false);
}
// Earlier music is not stopped, so a second call plays on top of the first. Callers who want a
// single track use PlayMusicOnce or stop the old one.
PlaySoundClass* AudioController::PlayMusic(MUSIC_TYPE musicType) {
    return PlayMusic(musicType, DefaultFadeTime(), false);
}
PlaySoundClass* AudioController::PlayMusicOnce(MUSIC_TYPE musicType) {
    return PlayMusic(musicType, DefaultFadeTime(), true);
}

// --- stopping

void AudioController::FadeOutAndEnd(const std::vector<PlaySoundClass*>& list, float time) {
    // The true flag ends each instance once its fade is done. An instance still in its start delay
    // first waits that delay out, because the fade begins only when the sound does.
    for (PlaySoundClass* p : list) p->VolumeFade(FADE_TYPE::fadeOut, time, true);
}

// NONE and ALL, which PlaySound refuses, are wildcards here: StopSound(ALL, 1) fades out every
// sound effect in one second and leaves music alone.
void AudioController::StopSound(SOUND_TYPE soundType, float fadeTime) {
    FadeOutAndEnd(Select([&](PlaySoundClass* s) {
                      return s->selfAudioType == AUDIO_TYPE::sound && Matches(soundType, s->selfSoundType);
                  }),
                  fadeTime);
}

void AudioController::StopSound(SOUND_TYPE soundType, float fadeTime, int instanceID) {
    FadeOutAndEnd(Select([&](PlaySoundClass* s) {
                      return s->selfAudioType == AUDIO_TYPE::sound && Matches(soundType, s->selfSoundType) &&
                             s->instanceID == instanceID;
                  }),
                  fadeTime);
}

void AudioController::StopMusic(MUSIC_TYPE musicType, float fadeTime) {
    FadeOutAndEnd(Select([&](PlaySoundClass* s) {
                      return s->selfAudioType == AUDIO_TYPE::music && Matches(musicType, s->selfMusicType);
                  }),
                  fadeTime);
}

void AudioController::StopMusic(MUSIC_TYPE musicType) { StopMusic(musicType, DefaultFadeTime()); }

void AudioController::StopByTag(float time, const std::string& tag) {
    FadeOutAndEnd(Select([&](PlaySoundClass* s) { return s->instanceTag == tag; }), time);
}

// Ids are not unique. Instances started without one carry 0, so id 0 ends all of those, music
// included.
void AudioController::StopByInstanceID(int instanceID, float time) {
    FadeOutAndEnd(Select([&](PlaySoundClass* s) { return s->instanceID == instanceID; }), time);
}

void AudioController::StopAll(float time) { FadeOutAndEnd(List_PlaySound(), time); }

void AudioController::StopAll() { FadeOutAndEnd(List_PlaySound(), 0); }

// --- fading

void AudioController::FadeAll(FADE_TYPE fadeType, float time) {
    // An instance faded to 0 stays registered and keeps playing silently, so a later fade-in
    // brings it back. FADE_TYPE::none halts a running fade where it is, which also cancels a
    // pending stop.
    for (PlaySoundClass* p : List_PlaySound()) p->VolumeFade(fadeType, time, false);
}

void AudioController::FadeByType(AUDIO_TYPE audioType, FADE_TYPE fadeType, float time) {
    for (PlaySoundClass* p : Select([&](PlaySoundClass* s) { return s->selfAudioType == audioType; }))
        p->VolumeFade(fadeType, time, false);
}

void AudioController::FadeByTag(FADE_TYPE fadeType, float time, const std::string& tag) {
    for (PlaySoundClass* p : Select([&](PlaySoundClass* s) { return s->instanceTag == tag; }))
        p->VolumeFade(fadeType, time, false);
}

void AudioController::FadeMusic(FADE_TYPE fadeType, float time) { FadeByType(AUDIO_TYPE::music, fadeType, time); }

// --- volume factors

void AudioController::SetSoundVolume(SOUND_TYPE soundType, const std::string& volumeKey, float volumeVal) {
    // Only instances alive now get the factor; sounds started later do not inherit it. It stays in
    // force until the same key is written again.
    for (PlaySoundClass* p : GetPlaySoundClass(soundType)) p->SetVolumeKoeff(volumeKey, volumeVal);
}

void AudioController::SetSoundVolume(SOUND_TYPE soundType, const std::string& volumeKey, float volumeVal,
                                     int instanceID) {
    for (PlaySoundClass* p : GetPlaySoundClass(soundType, instanceID)) p->SetVolumeKoeff(volumeKey, volumeVal);
}

void AudioController::SetMusicVolume(MUSIC_TYPE musicType, const std::string& volumeKey, float volumeVal) {
    for (PlaySoundClass* p : GetPlaySoundClass(musicType)) p->SetVolumeKoeff(volumeKey, volumeVal);
}

// --- queries

bool AudioController::IsSoundPlay(SOUND_TYPE soundType) { return !GetPlaySoundClass(soundType).empty(); }
// Being registered counts as playing, so a sound that is muted or still in its delay also answers
// true.
bool AudioController::IsSoundPlay(SOUND_TYPE soundType, int instanceID) {
    return !GetPlaySoundClass(soundType, instanceID).empty();
}

std::vector<PlaySoundClass*> AudioController::GetPlaySoundClass(int instanceID) {
    return Select([&](PlaySoundClass* s) { return s->instanceID == instanceID; });
}
std::vector<PlaySoundClass*> AudioController::GetPlaySoundClass(AUDIO_TYPE audioType) {
    // A plain comparison: unlike the sound and music types, AUDIO_TYPE has no wildcard value.
    return Select([&](PlaySoundClass* s) { return s->selfAudioType == audioType; });
}
std::vector<PlaySoundClass*> AudioController::GetPlaySoundClass(MUSIC_TYPE musicType) {
    return Select([&](PlaySoundClass* s) {
        return s->selfAudioType == AUDIO_TYPE::music && Matches(musicType, s->selfMusicType);
    });
}
std::vector<PlaySoundClass*> AudioController::GetPlaySoundClass(SOUND_TYPE soundType) {
    return Select([&](PlaySoundClass* s) {
        // The audio type must be tested as well. Music carries SOUND_TYPE::NONE, and a wildcard
        // query matches that too, so without the test ALL would return music.
        return s->selfAudioType == AUDIO_TYPE::sound && Matches(soundType, s->selfSoundType);
    });
}
std::vector<PlaySoundClass*> AudioController::GetPlaySoundClass(SOUND_TYPE soundType, int instanceID) {
    return Select([&](PlaySoundClass* s) {
        return s->selfAudioType == AUDIO_TYPE::sound && Matches(soundType, s->selfSoundType) &&
               s->instanceID == instanceID;
    });
}

// --- switches and pause

void AudioController::UpdateChange() {
    // Voices follow the sound switch. Only the flags change here: new instances read them in
    // MakeInstance, and live music and sounds take them up at the next SetPauseOff. Without a
    // center the flags keep their values.
    if (zanu::IZanuCenter* c = zanu::ZanuCenter::_this()) {
        _isPlayMusic = c->GetMusic();
        _isPlaySfx = c->GetSound();
        _isPlayVoice = c->GetSound();
    }
}

// Pausing mutes through the switch factors and leaves the sources running, so positions move on
// and short sounds still end. Voices are not touched.
void AudioController::SetPauseOn() {
    for (PlaySoundClass* p : GetPlaySoundClass(AUDIO_TYPE::music)) p->SetVolumeKoeff("IsPlayMusic", 0);
    for (PlaySoundClass* p : GetPlaySoundClass(AUDIO_TYPE::sound)) p->SetVolumeKoeff("IsPlaySfx", 0);
}

// The factors return to the player's switches and not simply to 1, so music that is switched off
// stays silent after a pause.
void AudioController::SetPauseOff() {
    for (PlaySoundClass* p : GetPlaySoundClass(AUDIO_TYPE::music)) p->SetVolumeKoeff("IsPlayMusic", Flag(_isPlayMusic));
    for (PlaySoundClass* p : GetPlaySoundClass(AUDIO_TYPE::sound)) p->SetVolumeKoeff("IsPlaySfx", Flag(_isPlaySfx));
}

void AudioController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    for (PlaySoundClass* p : List_PlaySound())
        if (p->audioSource) p->audioSource->resume();
}

void AudioController::OnInstanceComplete(PlaySoundClass* p) {
    // The life and fade routines can both report the same instance, for example when a sound runs
    // out during its fade-out; the second report stops here.
    if (!p || p->isDestroying()) return;
    p->audioSource.reset();
    {
        std::lock_guard lock(_lock);
        // Empty references are swept out in the same pass.
        list_PlaySound.erase(std::remove_if(list_PlaySound.begin(), list_PlaySound.end(),
                                            [&](const auto& r) { return r.get() == p || !r; }),
                             list_PlaySound.end());
    }
    p->destroy();
}

} // namespace game
