/*
 * Keeps a playback position in clip frames that the controls set and mixInto advances, all under
 * one mutex. A paused voice still counts as playing underneath: paused_ is only set while playing_
 * is, and whatever clears playing_ leaves paused_ clear too. The mixer calls mixInto once per
 * block, which resamples the clip to the output rate, adds it to the shared buffer, and wraps or
 * stops at the end. A streamed clip is read through a cursor that is created on demand and dropped
 * when the clip changes.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/stream_cursor.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// NaN is caught first because std::clamp would hand it back unchanged.
float clampOr(float value, float lo, float hi, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}
} // namespace

AudioVoice::AudioVoice() = default;
AudioVoice::AudioVoice(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
AudioVoice::~AudioVoice() = default;

void AudioVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    std::unique_ptr<StreamCursor> oldStream;
    {
        std::lock_guard lock(mutex_);
        clip_.swap(clip);
        // The cursor was built from the old clip, so it has to leave together with it; the next
        // mix creates one for the new clip.
        stream_.swap(oldStream);
        playing_ = paused_ = false;
        position_ = 0.0;
    }
    // The old clip (now in `clip`) and its decoder are released here, outside the lock.
}

std::shared_ptr<const AudioClip> AudioVoice::clip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

void AudioVoice::setVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
}

float AudioVoice::volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void AudioVoice::setLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

bool AudioVoice::loop() const {
    std::lock_guard lock(mutex_);
    return loop_;
}

void AudioVoice::setPitch(float pitch) {
    std::lock_guard lock(mutex_);
    // The lower bound keeps the step through the clip above zero, so a playing voice always moves
    // on.
    pitch_ = clampOr(pitch, 0.01f, 8.0f, 1.0f);
}

float AudioVoice::pitch() const {
    std::lock_guard lock(mutex_);
    return pitch_;
}

void AudioVoice::play() {
    std::lock_guard lock(mutex_);
    if (!clip_) return;
    // A paused voice still has playing_ set, so it restarts here too; a stopped one keeps the
    // position setTime gave it.
    if (playing_) position_ = 0.0;
    playing_ = true;
    paused_ = false;
}

void AudioVoice::stop() {
    std::lock_guard lock(mutex_);
    playing_ = paused_ = false;
    position_ = 0.0;
}

void AudioVoice::pause() {
    std::lock_guard lock(mutex_);
    if (playing_) paused_ = true;
}

void AudioVoice::unpause() {
    std::lock_guard lock(mutex_);
    paused_ = false;
}

bool AudioVoice::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_ && !paused_;
}

bool AudioVoice::isPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

double AudioVoice::time() const {
    std::lock_guard lock(mutex_);
    return clip_ ? position_ / clip_->frequency() : 0.0;
}

void AudioVoice::setTime(double seconds) {
    std::lock_guard lock(mutex_);
    if (!clip_) return;
    if (std::isnan(seconds)) seconds = 0.0;
    // On a 44100-frame clip at 44100 Hz, 5 s is clamped to 1 s, position 44100. A playing one-shot
    // then stops and rewinds at the next mix.
    position_ = std::clamp(seconds, 0.0, clip_->length()) * clip_->frequency();
}

// Adds to `out` instead of overwriting it, so the caller must clear the buffer before the first
// voice. The lock is held for the whole block, so a control call takes effect between blocks.
void AudioVoice::mixInto(float* out, int frames, float gain, int outputRate) {
    std::lock_guard lock(mutex_);
    if (!playing_ || paused_ || !clip_) return;
    const AudioClip& clip = *clip_;
    const std::int64_t clipFrames = clip.samples();
    const bool useLoopPoints = loop_ && clip.loopPoints().has_value();
    // Loop points bound only the repeats: playback from 0 runs through the intro up to the loop's
    // end, then returns to its start. A one-shot ignores them and plays the whole clip.
    const std::int64_t loopStart = useLoopPoints ? clip.loopPoints()->start : 0;
    const std::int64_t end = useLoopPoints ? clip.loopPoints()->end : clipFrames;
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output moves 0.5 a frame, or 1.0
    // at pitch 2.
    const double step = static_cast<double>(clip.frequency()) / outputRate * pitch_;
    const float level = gain * volume_;
    const bool stereo = clip.channels() == 2;
    if (clip.isStreamed() && !stream_) stream_ = std::make_unique<StreamCursor>(clip);
    // One frame's channels (a mono frame plays on both sides).
    auto frameAt = [&](std::int64_t frame, float* values) {
        if (stream_) {
            stream_->frame(frame, values);
        } else {
            values[0] = clip.sample(frame, 0);
            if (stereo) values[1] = clip.sample(frame, 1);
        }
        if (!stereo) values[1] = values[0];
    };

    // Past the end a one-shot stops and rewinds and a loop wraps; false once stopped.
    auto keepInRange = [&] {
        if (position_ < static_cast<double>(end)) return true;
        if (!loop_) {
            playing_ = false;
            position_ = 0.0;
            return false;
        }
        // Keeps the overshoot, so the loop does not drift, and copes with a position several loops
        // ahead: with a loop of 100..300, 750.5 becomes 100 + fmod(650.5, 200) = 150.5.
        position_ = loopStart + std::fmod(position_ - loopStart, static_cast<double>(end - loopStart));
        return true;
    };
    for (int i = 0; i < frames; ++i) {
        if (!keepInRange()) return;
        // Linear interpolation between this frame and the next one that will play.
        const std::int64_t index = static_cast<std::int64_t>(position_);
        // Position 10.25 gives index 10 and fraction 0.25, so samples 0.2 and 0.6 blend to 0.3.
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        std::int64_t next = index + 1;
        // At the last frame a loop blends into its first frame, which smooths the seam, while a
        // one-shot holds its last value instead of reading past the end.
        if (next >= end) next = loop_ ? loopStart : index;
        float here[2], after[2];
        frameAt(index, here);
        frameAt(next, after);
        const float left = here[0] + (after[0] - here[0]) * frac;
        const float right = here[1] + (after[1] - here[1]) * frac;
        out[2 * i] += left * level;
        out[2 * i + 1] += right * level;
        position_ += step;
    }
    // A one-shot whose last frame was just mixed ends now, not a buffer later.
    keepInRange();
}

} // namespace eng
