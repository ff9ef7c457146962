/*
 * Decodes a whole OGG Vorbis stream into float samples by reading OggStream in chunks until it
 * returns nothing. The length is found by decoding, not taken from what the stream announces, and
 * a stream past the time limit is refused.
 */
#include "engine/audio/ogg_decoder.h"

#include "engine/audio/ogg_stream.h"

#include <cstring>

namespace eng {
namespace {
// A few bytes of Vorbis can claim a very long stream; decoding stops here.
constexpr double kMaxSeconds = 600.0;
constexpr int kChunkFrames = 4096;
} // namespace

bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool decodeOgg(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    auto stream = OggStream::open(bytes, error);
    if (!stream) return false;
    const auto channels = static_cast<std::size_t>(stream->channels());
    out.channels = stream->channels();
    out.frequency = stream->frequency();
    out.samples.clear();
    // At 44100 Hz this is 26,460,000 frames.
    const auto maxFrames = static_cast<std::size_t>(kMaxSeconds * stream->frequency());
    std::size_t frames = 0;
    for (;;) {
        // Makes room for a full chunk before each read: with 4096 stereo frames decoded, the
        // vector grows to 16384 values and the read starts at value 8192.
        out.samples.resize((frames + kChunkFrames) * channels);
        const int got = stream->read(out.samples.data() + frames * channels, kChunkFrames);
        frames += static_cast<std::size_t>(got);
        if (got == 0) break;
        // Checked after each chunk, so memory use passes the limit by one chunk at most.
        if (frames > maxFrames) {
            error = "OGG stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
            out.samples.clear();
            return false;
        }
    }
    // Cuts off the unused room of the last chunk.
    out.samples.resize(frames * channels);
    out.samples.shrink_to_fit();
    if (frames == 0) {
        error = "OGG stream holds no samples";
        return false;
    }
    return true;
}

} // namespace eng
