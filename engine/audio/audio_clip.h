#pragma once
// A decoded sound: float PCM, mono or stereo, at the rate it was recorded at.
// The mixer converts the rate to its own while mixing, so a clip keeps its
// `frequency` and `samples` as the file had them.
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
    /// Decodes WAV (RIFF/WAVE) or OGG Vorbis bytes, told apart by their magic.
    /// Returns null and logs an error naming the clip when the bytes are not a
    /// sound this engine can play.
    static std::shared_ptr<AudioClip> decode(std::span<const std::uint8_t> bytes, const std::string& name);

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
    /// Interleaved samples, channels() values per frame.
    std::span<const float> data() const { return data_; }
    /// Loop region read from the file (WAV `smpl`), if it had a valid one.
    const std::optional<LoopPoints>& loopPoints() const { return loop_; }

    /// Sample of one channel at one frame (frame < samples(), channel < channels()).
    float sample(std::int64_t frame, int channel) const { return data_[static_cast<std::size_t>(frame * channels_ + channel)]; }

private:
    AudioClip() = default;

    std::string name_;
    std::vector<float> data_;
    std::int64_t frames_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::optional<LoopPoints> loop_;
};

} // namespace eng
