#pragma once
// A component that plays one clip through the process mixer. Its voice is
// registered while the component exists; disabling the component stops it.
#include <memory>

#include "engine/core/component.h"

namespace eng {

class AudioClip;
class AudioVoice;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void setClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip() const;
    void setVolume(float volume);
    float volume() const;
    void setLoop(bool loop);
    bool loop() const;

    void play();
    void stop();
    void pause();
    void unpause();
    bool isPlaying() const;
    bool isPaused() const;
    /// Playback position in seconds.
    double time() const;
    void setTime(double seconds);

protected:
    void onDisable() override;

private:
    std::shared_ptr<AudioVoice> voice_;
};

} // namespace eng
