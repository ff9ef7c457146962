/*
 * Connects a scene component to the process mixer by forwarding its controls to a voice that it
 * shares with the mixer. The voice is registered from construction to destruction, and its own
 * lock lets these calls run while the audio thread mixes.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_voice.h"

namespace eng {

AudioSource::AudioSource() : voice_(std::make_shared<AudioVoice>()) { AudioSystem::mixer().add(voice_); }

// The mixer holds a reference as well, so without this the voice would outlive the component and
// go on being mixed.
AudioSource::~AudioSource() { AudioSystem::mixer().remove(voice_); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) { voice_->setClip(std::move(clip)); }
std::shared_ptr<const AudioClip> AudioSource::clip() const { return voice_->clip(); }
void AudioSource::setVolume(float volume) { voice_->setVolume(volume); }
float AudioSource::volume() const { return voice_->volume(); }
void AudioSource::setLoop(bool loop) { voice_->setLoop(loop); }
bool AudioSource::loop() const { return voice_->loop(); }

void AudioSource::play() {
    // Ignored on an inactive or disabled component, which keeps onDisable()'s stop from being
    // undone.
    if (isActiveAndEnabled()) voice_->play();
}
void AudioSource::stop() { voice_->stop(); }
void AudioSource::pause() { voice_->pause(); }
void AudioSource::unpause() { voice_->unpause(); }
bool AudioSource::isPlaying() const { return voice_->isPlaying(); }
bool AudioSource::isPaused() const { return voice_->isPaused(); }
double AudioSource::time() const { return voice_->time(); }
void AudioSource::setTime(double seconds) { voice_->setTime(seconds); }

void AudioSource::onDisable() { voice_->stop(); }

} // namespace eng
