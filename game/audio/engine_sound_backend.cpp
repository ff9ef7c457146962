/*
 * Adapts engine clips and audio sources to the game's SoundClip and SoundVoice interfaces. The
 * backend wraps a loaded clip in an EngineClip and creates an EngineVoice, which adds a source to
 * the host node. The voice later unwraps the clip to hand it to that source.
 */
#include "game/audio/engine_sound_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/platform/resources.h"

namespace game {
namespace {

class EngineClip : public SoundClip {
public:
    explicit EngineClip(std::shared_ptr<eng::AudioClip> clip) : clip_(std::move(clip)) {}
    const std::string& name() const override { return clip_->name(); }
    float length() const override { return static_cast<float>(clip_->length()); }
    std::shared_ptr<eng::AudioClip> clip_;
};

class EngineVoice : public SoundVoice {
public:
    explicit EngineVoice(eng::Node& host) : source_(host.add<eng::AudioSource>()) {}
    // The source is a component of the host node, so dropping the voice must remove it explicitly,
    // or used sources would pile up there. The reference is tested here and in each call because
    // the source may be gone first.
    ~EngineVoice() override {
        if (eng::AudioSource* s = source_.get()) {
            s->stop();
            s->destroy();
        }
    }
    void setClip(std::shared_ptr<SoundClip> clip) override {
        // A null clip, or one from another backend, clears the source's clip.
        auto* c = dynamic_cast<EngineClip*>(clip.get());
        if (auto* s = source_.get()) s->setClip(c ? c->clip_ : nullptr);
    }
    void setLoop(bool loop) override {
        if (auto* s = source_.get()) s->setLoop(loop);
    }
    void setVolume(float v) override {
        if (auto* s = source_.get()) s->setVolume(v);
    }
    float volume() const override { return source_ ? source_->volume() : 0.0f; }
    void play() override {
        if (auto* s = source_.get()) s->play();
    }
    void stop() override {
        if (auto* s = source_.get()) s->stop();
    }
    void resume() override {
        // Only a paused source is continued; a finished one is not started again.
        if (auto* s = source_.get(); s && s->isPaused()) s->unpause();
    }
    bool isPlaying() const override { return source_ && source_->isPlaying(); }

private:
    eng::Ref<eng::AudioSource> source_;
};

} // namespace

std::shared_ptr<SoundClip> EngineSoundBackend::loadClip(const std::string& path) {
    // A trailing slash means that the resource name was empty, so there is no file to look for.
    if (path.empty() || path.back() == '/') return nullptr;
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string file = path + ext;
        if (!resources_.exists(file)) continue;
        // If the .wav exists but does not load, the loop goes on to the .ogg.
        if (auto clip = resources_.load<eng::AudioClip>(file)) return std::make_shared<EngineClip>(std::move(clip));
    }
    return nullptr;
}

std::unique_ptr<SoundVoice> EngineSoundBackend::createVoice(eng::Node& host) {
    return std::make_unique<EngineVoice>(host);
}

} // namespace game
