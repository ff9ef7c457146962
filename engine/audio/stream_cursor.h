#pragma once
// One voice's reading place in a streamed clip: a window of decoded frames that moves forward
// as the voice plays (decoded a little ahead, on the thread that mixes) and seeks when the voice
// jumps back (a loop's start, a new playback time).
#include "engine/audio/ogg_stream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;

class StreamCursor {
public:
    /// `clip` is streamed and outlives the cursor.
    explicit StreamCursor(const AudioClip& clip);

    /// Copies frame `index` (one value a channel) into `out`; where the stream cannot be decoded
    /// (its pages end early, the bytes are damaged) the frame is silence.
    void frame(std::int64_t index, float* out);

private:
    void moveTo(std::int64_t index);

    std::unique_ptr<OggStream> stream_;
    int channels_ = 1;
    std::vector<float> window_;
    std::int64_t windowStart_ = 0;
    std::int64_t windowFrames_ = 0;
    std::int64_t decoderAt_ = 0; ///< the frame the decoder hands out next
};

} // namespace eng
