#pragma once
// A silent backend whose voices play for their clip's length of real time.
// Clips are declared by path with a length; it stands in for the mixer in
// tests and in runs without an audio device.
#include <map>
#include <string>

#include "game/audio/sound_backend.h"

namespace game {

class TimedSoundBackend : public SoundBackend {
public:
    void addClip(const std::string& path, float seconds) { clips_[path] = seconds; }
    std::shared_ptr<SoundClip> loadClip(const std::string& path) override;
    std::unique_ptr<SoundVoice> createVoice(eng::Node& host) override;
    int loads() const { return loads_; }

private:
    std::map<std::string, float> clips_;
    int loads_ = 0;
};

} // namespace game
