#pragma once
// A sound the mixer plays, mono or stereo, at the rate it was recorded at. The mixer converts
// the rate to its own while mixing, so a clip keeps its `frequency` and `samples` as the file
// had them. A clip holds its samples (16-bit where the source had no more, float otherwise), or,
// streamed, only its OGG Vorbis bytes, which each playing voice decodes a piece at a time.
#include "engine/audio/pcm_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    /// Decodes WAV (RIFF/WAVE) or OGG Vorbis bytes whole, told apart by their magic.
    /// Returns null and logs an error naming the clip when the bytes are not a
    /// sound this engine can play.
    static std::shared_ptr<AudioClip> decode(std::span<const std::uint8_t> bytes, const std::string& name);

    /// What a packaged sound becomes: a WAV decoded whole, an OGG Vorbis stream kept as its bytes
    /// and decoded while it plays (music is long: its samples would take ten times its file).
    /// Null with a logged error as for decode.
    static std::shared_ptr<AudioClip> open(std::vector<std::uint8_t> bytes, const std::string& name);

    /// Builds a clip from samples made in code (synthesised sounds, tests).
    /// Returns null and logs an error for a channel count other than 1 or 2,
    /// a rate that is not positive, or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> fromPcm(PcmData pcm, const std::string& name);

    const std::string& name() const { return name_; }
    /// Sample frames per channel.
    std::int64_t samples() const { return frames_; }
    int channels() const { return channels_; }
    /// Frames per second of the stored samples.
    int frequency() const { return frequency_; }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }
    /// Loop region read from the file (WAV `smpl`), if it had a valid one.
    const std::optional<LoopPoints>& loopPoints() const { return loop_; }

    /// True for a clip kept as OGG Vorbis bytes (sample() is not available; voices decode it).
    bool isStreamed() const { return !encoded_.empty(); }
    /// The OGG Vorbis bytes of a streamed clip.
    std::span<const std::uint8_t> encoded() const { return encoded_; }

    /// Sample of one channel at one frame (frame < samples(), channel < channels()) of a clip
    /// that holds its samples.
    float sample(std::int64_t frame, int channel) const {
        const auto at = static_cast<std::size_t>(frame * channels_ + channel);
        return data16_.empty() ? data_[at] : static_cast<float>(data16_[at]) / 32768.0f;
    }
    /// Bytes the clip keeps for its sound (samples or encoded stream).
    std::size_t heldBytes() const {
        return data_.size() * sizeof(float) + data16_.size() * sizeof(std::int16_t) + encoded_.size();
    }

private:
    AudioClip() = default;

    std::string name_;
    std::vector<float> data_;
    std::vector<std::int16_t> data16_;
    std::vector<std::uint8_t> encoded_;
    std::int64_t frames_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::optional<LoopPoints> loop_;
};

} // namespace eng
