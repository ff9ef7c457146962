#pragma once
// The playback state of one clip: what the scene's AudioSource controls.
// Every method may be called from the main thread while the mixer reads the
// voice on the audio thread; a small per-voice mutex guards the state.
#include <cstdint>
#include <memory>
#include <mutex>

namespace eng {

class AudioClip;
class StreamCursor;

class AudioVoice {
public:
    AudioVoice();
    explicit AudioVoice(std::shared_ptr<const AudioClip> clip);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Changing the clip stops the voice and rewinds it.
    void setClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip() const;

    /// Gain, clamped to 0..1.
    void setVolume(float volume);
    float volume() const;

    /// A looping voice wraps at the clip's loop points, or at its end when it has none.
    void setLoop(bool loop);
    bool loop() const;

    /// Playback speed factor (1 = normal), clamped to 0.01..8; it also shifts the pitch.
    void setPitch(float pitch);
    float pitch() const;

    /// Starts playing. A playing or paused voice restarts from the beginning;
    /// a stopped one starts at its playback time (0 unless set with setTime).
    /// Without a clip it does nothing.
    void play();
    /// Stops and rewinds to the beginning.
    void stop();
    /// Holds a playing voice where it is; unpause() carries on from there.
    void pause();
    void unpause();

    /// True while sound is being produced: playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;

    /// Playback position in seconds of the clip, 0..clip length.
    double time() const;
    /// Moves the playback position; clamped to 0..clip length.
    void setTime(double seconds);

private:
    friend class Mixer;
    /// Adds `frames` stereo frames of this voice, times `gain`, to `out` and
    /// advances the position. Called by the mixer on the audio thread.
    void mixInto(float* out, int frames, float gain, int outputRate);

    mutable std::mutex mutex_;
    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<StreamCursor> stream_; ///< where a streamed clip is being decoded
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0; ///< in frames of the clip, fractional while resampling
};

} // namespace eng
