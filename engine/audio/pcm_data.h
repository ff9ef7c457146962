#pragma once
// Decoded sound as the decoders hand it to AudioClip: interleaved float samples
// in -1..1 at the file's own rate, with an optional loop region.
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
};

} // namespace eng
