#pragma once
// An OGG Vorbis stream decoded a piece at a time from bytes in memory (the system's
// libvorbisfile): what plays a long clip without holding all of its samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

class OggStream {
public:
    /// Opens the stream at its first frame; null with a reason in `error` when the bytes are not
    /// a mono or stereo Vorbis stream. The bytes must outlive the stream.
    static std::unique_ptr<OggStream> open(std::span<const std::uint8_t> bytes, std::string& error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Frames the stream's pages announce (per channel).
    std::int64_t frames() const { return frames_; }

    /// Decodes up to `maxFrames` interleaved frames, each sample clamped to -1..1, into `out`
    /// (room for maxFrames × channels values). Returns the frames written; 0 at the end of the
    /// stream or where it cannot be decoded further (a chained part of another layout ends it).
    int read(float* out, int maxFrames);
    /// Carries on from `frame` (sample-exact); false when the stream cannot seek there.
    bool seek(std::int64_t frame);

private:
    struct Impl;
    explicit OggStream(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    int channels_ = 0;
    int frequency_ = 0;
    std::int64_t frames_ = 0;
};

} // namespace eng
