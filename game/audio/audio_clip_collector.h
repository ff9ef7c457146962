#pragma once
// Finds the clip of a sound or a music at "Sounds/{Effects|Music|Voice}/{name}";
// sound clips may be cached.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_types.h"
#include "game/audio/play_sound_class.h"
#include "game/audio/sound_clip.h"

namespace game {

struct AudioClipCollector_Struct {
    SOUND_TYPE soundType = SOUND_TYPE::NONE;
    std::string soundPath;
    std::shared_ptr<SoundClip> audioClip;
};

class AudioClipCollector : public eng::Component {
public:
    static eng::Ref<AudioClipCollector> instance;

    bool isLoadSoundFromAwake = false;
    bool isCollectLoadingSound = false;
    std::vector<AudioClipCollector_Struct> list_AudioClipStruct;

    static std::string GetPath(PlaySoundClass::AUDIO_TYPE audioType, const std::string& resourceName);
    std::shared_ptr<SoundClip> GetSound(SOUND_TYPE soundType);
    /// Loaded on every request, never cached.
    std::shared_ptr<SoundClip> GetMusic(MUSIC_TYPE musicType);

protected:
    void awake() override;
    void onDestroy() override;
};

} // namespace game
