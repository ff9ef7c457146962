#include "engine/audio/stream_cursor.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <string>

namespace eng {
namespace {
// About a tenth of a second at 44100 Hz: a few Vorbis packets decoded at a time.
constexpr int kWindowFrames = 4096;
// A jump forward within this many windows is decoded through; farther, the stream seeks.
constexpr std::int64_t kDecodeThroughWindows = 4;
} // namespace

StreamCursor::StreamCursor(const AudioClip& clip) : channels_(clip.channels()) {
    std::string error;
    stream_ = OggStream::open(clip.encoded(), error);
    window_.resize(static_cast<std::size_t>(kWindowFrames * channels_));
}

void StreamCursor::frame(std::int64_t index, float* out) {
    if (index < windowStart_ || index >= windowStart_ + windowFrames_) moveTo(index);
    const std::int64_t at = index - windowStart_;
    for (int c = 0; c < channels_; ++c)
        out[c] = at < windowFrames_ ? window_[static_cast<std::size_t>(at * channels_ + c)] : 0.0f;
}

void StreamCursor::moveTo(std::int64_t index) {
    const bool ahead = index >= decoderAt_ && index < decoderAt_ + kDecodeThroughWindows * kWindowFrames;
    if (stream_ && !ahead) {
        if (stream_->seek(index)) {
            decoderAt_ = index;
        } else {
            stream_.reset(); // a stream that cannot seek plays on as silence
        }
    }
    for (;;) {
        windowStart_ = decoderAt_;
        windowFrames_ = stream_ ? stream_->read(window_.data(), kWindowFrames) : 0;
        decoderAt_ += windowFrames_;
        if (windowFrames_ == 0) {
            // Past what decodes: silence here, and the next frames are looked for again.
            windowStart_ = index;
            return;
        }
        if (index < decoderAt_) return;
    }
}

} // namespace eng
