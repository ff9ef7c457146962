#pragma once
// One playing sound, music or voice: its source, its volume factors, its
// start delay and its fades.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_types.h"
#include "game/audio/sound_voice.h"

namespace game {

class AudioController;

class PlaySoundClass : public eng::Component {
public:
    enum class AUDIO_TYPE : int { none = 0, voice = 1, music = 2, sound = 3 };
    enum class FADE_TYPE : int { fadeIn = 0, fadeOut = 1, none = 2 };

    int instanceID = 0;
    std::string instanceTag;
    AUDIO_TYPE selfAudioType = AUDIO_TYPE::none;
    SOUND_TYPE selfSoundType = SOUND_TYPE::NONE;
    MUSIC_TYPE selfMusicType = MUSIC_TYPE::NONE;
    VOICE_TYPE selfVoiceType = VOICE_TYPE::NONE;
    std::map<std::string, float> dictVolumeKoeff;
    std::unique_ptr<SoundVoice> audioSource;
    eng::Ref<eng::Node> targetTransform;
    float playDelay = 0;
    bool playDelayTimeScaleIgnore = false;
    bool isLoop = false;
    float timePlayBegin = -1;
    eng::Ref<AudioController> m_parent;

    /// Starts the instance's life: delay, playback, completion of a one-shot.
    void Play();
    void VolumeFade(FADE_TYPE fadeType, float time, bool isDestroy);
    void SetVolumeKoeff(const std::string& key, float value);
    /// The product of all factors (1 with none).
    float GetVolume() const;
    void ApplyVolume();
    bool IsFading() const;

private:
    eng::RoutineHandle lifeRoutine_, fadeRoutine_;
    friend struct PlaySoundRoutines;
};

} // namespace game
