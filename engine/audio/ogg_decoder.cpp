/*
 * Decodes a whole Ogg Vorbis stream held in memory into interleaved float samples. decodeOgg wraps
 * the bytes in a MemoryStream and gives libvorbisfile three callbacks that read, seek and report
 * the position there, all sharing one offset. Once the stream is open, every later outcome sets ok
 * and runs on to the single ov_clear, which frees what the library allocated.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace eng {
namespace {
// A few bytes of Vorbis can claim a very long stream; decoding stops here.
constexpr double kMaxSeconds = 600.0;
constexpr int kChunkFrames = 4096;

// The stream is read from memory through the library's callbacks.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    // Stays within 0..bytes.size(), since both callbacks that move it check the range first; the
    // subtraction in readStream therefore cannot wrap.
    std::size_t at = 0;
};

std::size_t readStream(void* into, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Only whole items are handed over, as with fread: with 10 bytes left and a size of 4, two
    // items are copied and 2 bytes stay unread.
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(into, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

int seekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at) : size;
    // Comparing offset with size - base keeps a huge offset from overflowing the sum. Landing
    // exactly on size is allowed, as the library seeks to the end to measure the stream.
    if (offset > size - base || base + offset < 0) return -1;
    stream.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

} // namespace

bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool decodeOgg(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    // Keeps every position within a long, which tellStream returns and which has 32 bits on some
    // platforms.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "OGG file too large";
        return false;
    }
    MemoryStream stream{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readStream, seekStream, nullptr, tellStream};
    if (const int code = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); code != 0) {
        error = "not a readable OGG Vorbis stream (decoder error " + std::to_string(code) + ")";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = info != nullptr;
    if (!ok) {
        error = "OGG stream without Vorbis settings";
    } else if (info->channels != 1 && info->channels != 2) {
        error = std::to_string(info->channels) + " channels (only mono and stereo are played)";
        ok = false;
    } else if (info->rate <= 0 || info->rate > 768000) {
        error = "unusable sample rate " + std::to_string(info->rate);
        ok = false;
    }
    if (ok) {
        const int channels = info->channels;
        out.channels = channels;
        out.frequency = static_cast<int>(info->rate);
        out.samples.clear();
        const auto maxFrames = static_cast<std::size_t>(kMaxSeconds * static_cast<double>(info->rate));
        std::size_t frames = 0;
        for (;;) {
            float** planes = nullptr;
            int section = 0;
            const long got = ov_read_float(&file, &planes, kChunkFrames, &section);
            if (got == OV_HOLE) continue; // a gap in the stream: the next pages still play
            if (got <= 0) break;
            // A chained stream may change its layout part-way: only the first one is played.
            const vorbis_info* now = ov_info(&file, section);
            if (!now || now->channels != channels) break;
            out.samples.resize((frames + static_cast<std::size_t>(got)) * static_cast<std::size_t>(channels));
            // The library hands out one array per channel. Frame 10 of a stereo chunk that starts
            // at frame 4096 goes to samples 8212 and 8213. Lossy decoding can overshoot full
            // scale, hence the clamp.
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    out.samples[(frames + static_cast<std::size_t>(i)) * static_cast<std::size_t>(channels) +
                                static_cast<std::size_t>(c)] = std::clamp(planes[c][i], -1.0f, 1.0f);
            frames += static_cast<std::size_t>(got);
            // At 44100 Hz the limit is 26460000 frames. It is tested after each chunk is appended,
            // so at most one chunk goes past it.
            if (frames > maxFrames) {
                error = "OGG stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
                ok = false;
                break;
            }
        }
        if (ok && frames == 0) {
            error = "OGG stream holds no samples";
            ok = false;
        }
    }
    ov_clear(&file);
    if (!ok) out.samples.clear();
    return ok;
}

} // namespace eng
