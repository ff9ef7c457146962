#pragma once
// Clips from the packaged assets ("<path>.wav", then ".ogg", through the
// program's Resources and its audio-clip loader), played by engine audio
// sources on the host object through the mixer.
#include "game/audio/sound_backend.h"

namespace eng {
class Resources;
}

namespace game {

class EngineSoundBackend : public SoundBackend {
public:
    /// `resources` must outlive the backend.
    explicit EngineSoundBackend(eng::Resources& resources) : resources_(resources) {}
    std::shared_ptr<SoundClip> loadClip(const std::string& path) override;
    std::unique_ptr<SoundVoice> createVoice(eng::Node& host) override;

private:
    eng::Resources& resources_;
};

} // namespace game
