#include "engine/audio/ogg_decoder.h"

#include <climits>
#include <cstring>

// The implementation lives in the system's libstb; only declarations here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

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
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "OGG file too large";
        return false;
    }
    int vorbisError = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (!vorbis) {
        error = "not a readable OGG Vorbis stream (decoder error " + std::to_string(vorbisError) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    bool ok = true;
    if (info.channels != 1 && info.channels != 2) {
        error = std::to_string(info.channels) + " channels (only mono and stereo are played)";
        ok = false;
    } else if (info.sample_rate == 0 || info.sample_rate > 768000) {
        error = "unusable sample rate " + std::to_string(info.sample_rate);
        ok = false;
    }
    if (ok) {
        out.channels = info.channels;
        out.frequency = static_cast<int>(info.sample_rate);
        out.samples.clear();
        const std::size_t maxFrames = static_cast<std::size_t>(kMaxSeconds * info.sample_rate);
        std::size_t frames = 0;
        const int chunkFloats = kChunkFrames * info.channels;
        for (;;) {
            out.samples.resize((frames + kChunkFrames) * static_cast<std::size_t>(info.channels));
            const int got = stb_vorbis_get_samples_float_interleaved(
                vorbis, info.channels, out.samples.data() + frames * static_cast<std::size_t>(info.channels), chunkFloats);
            if (got <= 0) break;
            frames += static_cast<std::size_t>(got);
            if (frames > maxFrames) {
                error = "OGG stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
                ok = false;
                break;
            }
        }
        out.samples.resize(frames * static_cast<std::size_t>(info.channels));
        if (ok && frames == 0) {
            error = "OGG stream holds no samples";
            ok = false;
        }
    }
    stb_vorbis_close(vorbis);
    if (!ok) out.samples.clear();
    return ok;
}

} // namespace eng
