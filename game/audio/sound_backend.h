#pragma once
// Loads clips by resource path and makes voices. The program installs one;
// without one, instances are made without a source and end at once.
#include <memory>
#include <string>

#include "game/audio/sound_clip.h"
#include "game/audio/sound_voice.h"

namespace eng {
class Node;
}

namespace game {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    /// Null when the path holds no audio clip.
    virtual std::shared_ptr<SoundClip> loadClip(const std::string& path) = 0;
    /// A voice whose platform source lives on `host`.
    virtual std::unique_ptr<SoundVoice> createVoice(eng::Node& host) = 0;

    static SoundBackend* current();
    /// Not owned; null removes it.
    static void setCurrent(SoundBackend* backend);
};

} // namespace game
