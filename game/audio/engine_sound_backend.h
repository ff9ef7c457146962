#pragma once
// Clips from the packaged asset folder ("<root>/<path>.wav", then ".ogg"),
// played by engine audio sources on the host object through the mixer.
#include <filesystem>
#include <map>

#include "game/audio/sound_backend.h"

namespace game {

class EngineSoundBackend : public SoundBackend {
public:
    explicit EngineSoundBackend(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}
    std::shared_ptr<SoundClip> loadClip(const std::string& path) override;
    std::unique_ptr<SoundVoice> createVoice(eng::Node& host) override;

private:
    std::filesystem::path root_;
};

} // namespace game
