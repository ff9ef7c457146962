/*
 * Turns a sound or music type into a resource path and has the current backend load it. Sounds go
 * through a list that awake can fill in advance and GetSound can extend; music bypasses that list.
 * With no backend, every lookup yields null unless the sound is already in the list.
 */
#include "game/audio/audio_clip_collector.h"

#include "game/audio/sound_backend.h"

namespace game {

eng::Ref<AudioClipCollector> AudioClipCollector::instance;

void AudioClipCollector::awake() {
    instance = eng::Ref<AudioClipCollector>(this);
    if (!isLoadSoundFromAwake) return;
    for (SOUND_TYPE t : kAllSoundTypes) {
        const std::string path = GetPath(PlaySoundClass::AUDIO_TYPE::sound, GetResourceName(t));
        SoundBackend* b = SoundBackend::current();
        // A clip that fails to load is not stored, so GetSound tries it again on request.
        if (auto clip = b ? b->loadClip(path) : nullptr) list_AudioClipStruct.push_back({t, path, clip});
    }
}

void AudioClipCollector::onDestroy() {
    // A collector that a later one has replaced must not clear the newer registration.
    if (instance.get() == this) instance.reset();
}

std::string AudioClipCollector::GetPath(PlaySoundClass::AUDIO_TYPE audioType, const std::string& resourceName) {
    const char* folder = "";
    switch (audioType) {
    case PlaySoundClass::AUDIO_TYPE::sound: folder = "Effects"; break;
    case PlaySoundClass::AUDIO_TYPE::music: folder = "Music"; break;
    case PlaySoundClass::AUDIO_TYPE::voice: folder = "Voice"; break;
    case PlaySoundClass::AUDIO_TYPE::none: break;
    }
    return std::string("Sounds/") + folder + "/" + resourceName;
}

std::shared_ptr<SoundClip> AudioClipCollector::GetSound(SOUND_TYPE soundType) {
    for (auto& e : list_AudioClipStruct)
        if (e.soundType == soundType) return e.audioClip;
    const std::string path = GetPath(PlaySoundClass::AUDIO_TYPE::sound, GetResourceName(soundType));
    SoundBackend* b = SoundBackend::current();
    auto clip = b ? b->loadClip(path) : nullptr;
    // With the flag off, a sound that was not preloaded is loaded again on each request.
    if (clip && isCollectLoadingSound) list_AudioClipStruct.push_back({soundType, path, clip});
    return clip;
}

std::shared_ptr<SoundClip> AudioClipCollector::GetMusic(MUSIC_TYPE musicType) {
    SoundBackend* b = SoundBackend::current();
    return b ? b->loadClip(GetPath(PlaySoundClass::AUDIO_TYPE::music, GetResourceName(musicType))) : nullptr;
}

} // namespace game
