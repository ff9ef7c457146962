/*
 * Simulates playback with the clock alone: a clip is a path and a length, and a voice remembers
 * when it was started. Nothing has to be updated per frame, because isPlaying() works out the
 * state when it is asked.
 */
#include "game/audio/timed_sound_backend.h"

#include "engine/core/time.h"

namespace game {
namespace {

class TimedClip : public SoundClip {
public:
    TimedClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    const std::string& name() const override { return name_; }
    float length() const override { return length_; }

private:
    std::string name_;
    float length_;
};

class TimedVoice : public SoundVoice {
public:
    void setClip(std::shared_ptr<SoundClip> clip) override { clip_ = std::move(clip); }
    void setLoop(bool loop) override { loop_ = loop; }
    void setVolume(float v) override { volume_ = v; }
    float volume() const override { return volume_; }
    void play() override {
        playing_ = true;
        startedAt_ = eng::Time::current().realtimeSinceStartup;
    }
    void stop() override { playing_ = false; }
    void resume() override {}
    bool isPlaying() const override {
        if (!playing_ || !clip_) return false;
        // Age is measured from the latest play(): a 2 second clip started at 10 reads as playing
        // until the clock reaches 12. A looping voice ignores its age.
        return loop_ || eng::Time::current().realtimeSinceStartup - startedAt_ < clip_->length();
    }

private:
    std::shared_ptr<SoundClip> clip_;
    bool loop_ = false, playing_ = false;
    float volume_ = 1, startedAt_ = 0;
};

} // namespace

std::shared_ptr<SoundClip> TimedSoundBackend::loadClip(const std::string& path) {
    // Counted before the lookup, so failed requests are included.
    ++loads_;
    auto it = clips_.find(path);
    if (it == clips_.end()) return nullptr;
    return std::make_shared<TimedClip>(path, it->second);
}

std::unique_ptr<SoundVoice> TimedSoundBackend::createVoice(eng::Node&) { return std::make_unique<TimedVoice>(); }

} // namespace game
