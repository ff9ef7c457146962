#pragma once
// Clips made in code for mixer and voice tests.
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace eng::test {

/// Mono clip holding the same value in every frame.
inline std::shared_ptr<const AudioClip> constantClip(float value, std::int64_t frames, int frequency = 44100) {
    return AudioClip::fromPcm({std::vector<float>(static_cast<std::size_t>(frames), value), 1, frequency, {}}, "constant");
}

/// Mono clip whose frame i holds i / 10000, so a mixed value tells which frame played.
inline std::shared_ptr<const AudioClip> rampClip(std::int64_t frames, std::optional<LoopPoints> loop = {}) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 10000.0f;
    return AudioClip::fromPcm({std::move(samples), 1, 44100, loop}, "ramp");
}

/// Frame i of a ramp clip as the mixer writes it (16-bit).
inline std::int16_t rampValue(std::int64_t frame) {
    return static_cast<std::int16_t>(std::lrint(static_cast<float>(frame) / 10000.0f * 32768.0f));
}

} // namespace eng::test
