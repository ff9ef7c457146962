#pragma once
// One audio source playing one clip: the game's thin adapter over the mixer.
#include <memory>

#include "game/audio/sound_clip.h"

namespace game {

class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual void setClip(std::shared_ptr<SoundClip> clip) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    /// Plays on a voice that the platform paused; nothing otherwise.
    virtual void resume() = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace game
