#pragma once
// The one player of sound effects, music and voices. Every playing sound is a
// PlaySoundClass instance in a registry, found again by type, id or tag.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_types.h"
#include "game/audio/play_sound_class.h"
#include "sdk/core/i_zanu_center.h"

namespace game {

class AudioController : public eng::Component, public zanu::IZanuAudioController {
public:
    using AUDIO_TYPE = PlaySoundClass::AUDIO_TYPE;
    using FADE_TYPE = PlaySoundClass::FADE_TYPE;

    static eng::Ref<AudioController> instance;
    static AudioController* Instance() { return instance.get(); }

    bool isAudioControllerLock = false;
    bool _isPlayMusic = true, _isPlaySfx = true, _isPlayVoice = true;

    /// The live instances in creation order (a copy: safe against removal).
    std::vector<PlaySoundClass*> List_PlaySound();

    void Init();

    // --- sounds
    PlaySoundClass* PlaySound(SOUND_TYPE soundType, float delay, bool isLoop, bool isSoundOnce, float fadeTime,
                              FADE_TYPE fadeType, int instanceID, const std::string& tag,
                              eng::Node* targetTransform);
    PlaySoundClass* PlaySound(SOUND_TYPE soundType);
    PlaySoundClass* PlaySound(SOUND_TYPE soundType, float delay);
    PlaySoundClass* PlaySound(SOUND_TYPE soundType, eng::Node* targetTransform);
    PlaySoundClass* PlaySound(SOUND_TYPE soundType, const std::string& tag);
    PlaySoundClass* PlaySoundOnce(SOUND_TYPE soundType, bool isLoop, float fadeTime, int instanceID = 0,
                                  eng::Node* targetTransform = nullptr);
    PlaySoundClass* PlaySoundOnce(SOUND_TYPE soundType);
    PlaySoundClass* PlaySoundLoop(SOUND_TYPE soundType, float fadeTime, float delay = 0, int instanceID = 0,
                                  eng::Node* targetTransform = nullptr, const std::string& tag = "");

    // --- music
    PlaySoundClass* PlayMusic(MUSIC_TYPE musicType, float fadeTime, bool isMusicOnce);
    PlaySoundClass* PlayMusic(MUSIC_TYPE musicType, float fadeTime);
    PlaySoundClass* PlayMusic(MUSIC_TYPE musicType);
    PlaySoundClass* PlayMusicOnce(MUSIC_TYPE musicType);

    // --- stopping (fade out, then end)
    void StopSound(SOUND_TYPE soundType, float fadeTime);
    void StopSound(SOUND_TYPE soundType, float fadeTime, int instanceID);
    void StopMusic(MUSIC_TYPE musicType, float fadeTime);
    void StopMusic(MUSIC_TYPE musicType);
    void StopByTag(float time, const std::string& tag);
    void StopByInstanceID(int instanceID, float time);
    void StopAll(float time);
    void StopAll();

    // --- fading without ending
    void FadeAll(FADE_TYPE fadeType, float time);
    void FadeByType(AUDIO_TYPE audioType, FADE_TYPE fadeType, float time);
    void FadeByTag(FADE_TYPE fadeType, float time, const std::string& tag);
    void FadeMusic(FADE_TYPE fadeType, float time);

    // --- volume factors
    void SetSoundVolume(SOUND_TYPE soundType, const std::string& volumeKey, float volumeVal);
    void SetSoundVolume(SOUND_TYPE soundType, const std::string& volumeKey, float volumeVal, int instanceID);
    void SetMusicVolume(MUSIC_TYPE musicType, const std::string& volumeKey, float volumeVal);

    // --- queries
    bool IsSoundPlay(SOUND_TYPE soundType);
    bool IsSoundPlay(SOUND_TYPE soundType, int instanceID);
    std::vector<PlaySoundClass*> GetPlaySoundClass(int instanceID);
    std::vector<PlaySoundClass*> GetPlaySoundClass(AUDIO_TYPE audioType);
    std::vector<PlaySoundClass*> GetPlaySoundClass(MUSIC_TYPE musicType);
    std::vector<PlaySoundClass*> GetPlaySoundClass(SOUND_TYPE soundType);
    std::vector<PlaySoundClass*> GetPlaySoundClass(SOUND_TYPE soundType, int instanceID);

    // --- switches and pause (IZanuAudioController)
    void SetPauseOn() override;
    void UpdateChange() override;
    void SetPauseOff() override;
    /// On regaining focus every live source is told to play again.
    void OnApplicationFocus(bool hasFocus);

    /// An instance is done: its source goes, it leaves the registry and is destroyed.
    void OnInstanceComplete(PlaySoundClass* instance);

protected:
    void onDestroy() override;

private:
    PlaySoundClass* MakeInstance(AUDIO_TYPE audioType, SOUND_TYPE soundType, MUSIC_TYPE musicType, float delay,
                                 bool isLoop, int instanceID, const std::string& tag, eng::Node* target);
    template <class Pred> std::vector<PlaySoundClass*> Select(Pred pred);
    void FadeOutAndEnd(const std::vector<PlaySoundClass*>& list, float time);

    std::mutex _lock; ///< guards removal from the registry
    std::vector<eng::Ref<PlaySoundClass>> list_PlaySound;
};

} // namespace game
