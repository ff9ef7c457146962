#pragma once
// Decoded sound as the decoders hand it to AudioClip: interleaved samples in -1..1 at the
// file's own rate, with an optional loop region. Sources of 16 bits or fewer keep 16-bit
// samples (the same values in half the room), the others float.
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

/// A loop region in sample frames: playback wraps from `end` back to `start`.
struct LoopPoints {
    std::int64_t start = 0; ///< first frame of the loop
    std::int64_t end = 0;   ///< one past the last frame of the loop
};

struct PcmData {
    std::vector<float> samples; ///< interleaved, channels values per frame
    int channels = 0;           ///< 1 (mono) or 2 (stereo)
    int frequency = 0;          ///< frames per second
    std::optional<LoopPoints> loop;
    /// Used instead of `samples` when that is empty: interleaved, value / 32768 in -1..1.
    std::vector<std::int16_t> samples16;
};

} // namespace eng
