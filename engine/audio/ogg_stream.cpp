/*
 * Lets libvorbisfile read a byte span as if it were a file, through read, seek and tell callbacks
 * over a cursor. open checks size, layout and rate before it hands out a stream, so read and seek
 * can rely on one or two channels. read gathers the decoder's small pieces into one interleaved
 * buffer. The span is viewed, not copied.
 */
#include "engine/audio/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace eng {
namespace {
// The stream is read from memory through the library's callbacks.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Follows fread: only whole items are copied and counted, so 10 bytes left with a size of 4 gives
// 2 items. Zero tells the library the data has ended.
std::size_t readStream(void* into, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(into, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

int seekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at) : size;
    // Compares by subtraction so a huge offset cannot overflow the sum. In 100 bytes, -10 from the
    // end lands on 90 and the end itself is allowed, but one past it fails and leaves the cursor
    // in place.
    if (offset > size - base || base + offset < 0) return -1;
    stream.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

} // namespace

// The library keeps a pointer to `source`, so an Impl must stay at one address; it lives on the
// heap and only its owner moves. ov_clear runs in the destructor body, while `source` still
// exists.
struct OggStream::Impl {
    MemoryStream source;
    OggVorbis_File file{};
    bool opened = false;
    ~Impl() {
        if (opened) ov_clear(&file);
    }
};

OggStream::OggStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::open(std::span<const std::uint8_t> bytes, std::string& error) {
    // This bound also keeps every cursor position within a long for tellStream, even where long
    // has 32 bits.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "OGG file too large";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->source.bytes = bytes;
    // There is no close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{readStream, seekStream, nullptr, tellStream};
    if (const int code = ov_open_callbacks(&impl->source, &impl->file, nullptr, 0, callbacks); code != 0) {
        error = "not a readable OGG Vorbis stream (decoder error " + std::to_string(code) + ")";
        return nullptr;
    }
    // Set before the checks below, so each early return also releases the decoder.
    impl->opened = true;
    const vorbis_info* info = ov_info(&impl->file, -1);
    if (!info) {
        error = "OGG stream without Vorbis settings";
        return nullptr;
    }
    if (info->channels != 1 && info->channels != 2) {
        error = std::to_string(info->channels) + " channels (only mono and stereo are played)";
        return nullptr;
    }
    if (info->rate <= 0 || info->rate > 768000) {
        error = "unusable sample rate " + std::to_string(info->rate);
        return nullptr;
    }
    std::unique_ptr<OggStream> stream(new OggStream(std::move(impl)));
    stream->channels_ = info->channels;
    stream->frequency_ = static_cast<int>(info->rate);
    // A stream that cannot tell its length (no seekable pages) counts as empty.
    stream->frames_ = std::max<std::int64_t>(0, ov_pcm_total(&stream->impl_->file, -1));
    return stream;
}

// ov_read_float may return fewer frames than asked for, so this repeats until `out` is full or the
// stream ends.
int OggStream::read(float* out, int maxFrames) {
    int written = 0;
    while (written < maxFrames) {
        float** planes = nullptr;
        int section = 0;
        const long got = ov_read_float(&impl_->file, &planes, maxFrames - written, &section);
        if (got == OV_HOLE) continue; // a gap in the stream: the next pages still play
        // Zero is the end and other negative codes are errors; either way the frames already
        // written are returned.
        if (got <= 0) break;
        // A chained stream may change its layout part-way: only the first one is played.
        const vorbis_info* now = ov_info(&impl_->file, section);
        // Leaves before copying, because `out` is laid out for channels_ and the new piece has a
        // different number of planes.
        if (!now || now->channels != channels_) break;
        // The decoder gives one array per channel, interleaved here: in stereo with 100 frames
        // written, frame 2 of the right channel goes to index (100 + 2) * 2 + 1 = 205. Decoded
        // Vorbis can overshoot full scale, hence the clamp.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels_; ++c)
                out[(written + i) * channels_ + c] = std::clamp(planes[c][i], -1.0f, 1.0f);
        written += static_cast<int>(got);
    }
    return written;
}

bool OggStream::seek(std::int64_t frame) { return ov_pcm_seek(&impl_->file, frame) == 0; }

} // namespace eng
