/*
 * Decodes a WAV file held in memory into PcmData in two passes. decodeWav first walks the chunks
 * and only notes where the format, sample and loop data lie, so their order in the file does not
 * matter. It then has parseFormat check the format, converts the samples and reads the loop. The
 * output is written only after the last check that can return false, so a rejected file leaves it
 * as it was.
 */
#include "engine/audio/wav_decoder.h"

#include <cstring>
#include <optional>

namespace eng {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderSize = 8;

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened to unsigned before its shift: as a plain int, a top byte of 128 or more
// shifted by 24 would not fit.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes, so the caller must have that many left, and the trailing space in
// "fmt " counts.
bool hasId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Once parseFormat returns true, blockAlign is the nonzero byte size of one frame: 6 for 24-bit
// stereo. After a false return the fields may be partly filled.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool parseFormat(std::span<const std::uint8_t> chunk, Format& fmt, std::string& error) {
    if (chunk.size() < 16) {
        error = "'fmt ' chunk is " + std::to_string(chunk.size()) + " bytes, shorter than 16";
        return false;
    }
    const std::uint8_t* p = chunk.data();
    fmt.tag = readU16(p);
    fmt.channels = readU16(p + 2);
    const std::uint32_t rate = readU32(p + 4);
    fmt.blockAlign = readU16(p + 12);
    fmt.bits = readU16(p + 14);
    if (fmt.tag == kFormatExtensible) {
        // The real format tag is the first two bytes of the sub-format GUID.
        if (chunk.size() < 40) {
            error = "extensible 'fmt ' chunk is " + std::to_string(chunk.size()) + " bytes, shorter than 40";
            return false;
        }
        // Replacing the tag here lets the checks below and decodeSample deal with just PCM and
        // float; a sub-format that is neither fails the next check.
        fmt.tag = readU16(p + 24);
    }
    if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(fmt.tag) + " (only PCM and float)";
        return false;
    }
    if (fmt.channels != 1 && fmt.channels != 2) {
        error = std::to_string(fmt.channels) + " channels (only mono and stereo are played)";
        return false;
    }
    // The upper bound also keeps the conversion to int below lossless.
    if (rate == 0 || rate > 768000) {
        error = "unusable sample rate " + std::to_string(rate);
        return false;
    }
    fmt.frequency = static_cast<int>(rate);
    const bool bitsOk = fmt.tag == kFormatFloat ? fmt.bits == 32
                                                : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
    if (!bitsOk) {
        error = std::to_string(fmt.bits) + "-bit " + (fmt.tag == kFormatFloat ? "float" : "PCM") + " is not supported";
        return false;
    }
    // decodeWav steps through samples by bits / 8, which holds only for tightly packed ones.
    // 24-bit stereo must give 2 * 24 / 8 = 6; a file padding each sample to 4 bytes says 8 and is
    // refused.
    if (fmt.blockAlign != fmt.channels * fmt.bits / 8) {
        error = "block size " + std::to_string(fmt.blockAlign) + " does not match " + std::to_string(fmt.channels) +
                " channels of " + std::to_string(fmt.bits) + " bits";
        return false;
    }
    return true;
}

// A 24- or 32-bit PCM or float sample (8 and 16 bits are kept as 16-bit samples).
float decodeSample(const std::uint8_t* p, const Format& fmt) {
    if (fmt.tag == kFormatFloat) {
        float v;
        std::memcpy(&v, p, sizeof v); // little-endian files on little-endian hosts
        return v;
    }
    switch (fmt.bits) {
    case 24: {
        // The three bytes give 0..16777215, and bit 23 is the sign. FF FF FF is 16777215, less
        // 16777216 is -1; 00 00 80 becomes -8388608, which scales to -1.0.
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    // Divides as double, which holds any 32-bit integer exactly, so the value is rounded just
    // once, on the way to float.
    default: return static_cast<float>(static_cast<std::int32_t>(readU32(p)) / 2147483648.0);
    }
}

// The first loop of a sampler chunk; its end frame is inclusive in the file.
std::optional<LoopPoints> parseSampler(std::span<const std::uint8_t> chunk) {
    constexpr std::size_t kHeader = 36, kLoop = 24;
    // A chunk too short for one loop record means no loop, not an error.
    if (chunk.size() < kHeader + kLoop) return std::nullopt;
    const std::uint32_t loops = readU32(chunk.data() + 28);
    if (loops == 0) return std::nullopt;
    const std::uint8_t* loop = chunk.data() + kHeader;
    LoopPoints points;
    points.start = readU32(loop + 8);
    // Widened before adding 1, since an end of 0xFFFFFFFF would wrap to 0 in 32 bits. A file end
    // of 999 becomes 1000.
    points.end = static_cast<std::int64_t>(readU32(loop + 12)) + 1;
    return points;
}

} // namespace

bool looksLikeWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && hasId(bytes.data(), "RIFF") && hasId(bytes.data() + 8, "WAVE");
}

bool decodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    if (!looksLikeWav(bytes)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // These are views into `bytes`, not copies. The first chunk of each kind wins; later
    // duplicates and unknown chunks are stepped over.
    std::optional<std::span<const std::uint8_t>> fmtChunk, dataChunk, smplChunk;
    // Chunks are walked within the bytes we have; the RIFF size field is often
    // wrong in files written by streaming tools, so it is not trusted.
    std::size_t pos = 12;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < kChunkHeaderSize) {
            error = "truncated chunk header at byte " + std::to_string(pos);
            return false;
        }
        const std::uint8_t* header = bytes.data() + pos;
        const std::uint32_t size = readU32(header + 4);
        pos += kChunkHeaderSize;
        // Comparing with the bytes left, rather than adding size to pos, cannot overflow. pos is
        // at most bytes.size() here because the header check passed.
        if (size > bytes.size() - pos) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(header), 4) + "' of " +
                    std::to_string(size) + " bytes runs past the end of the file";
            return false;
        }
        std::span<const std::uint8_t> body = bytes.subspan(pos, size);
        if (hasId(header, "fmt ") && !fmtChunk) fmtChunk = body;
        else if (hasId(header, "data") && !dataChunk) dataChunk = body;
        else if (hasId(header, "smpl") && !smplChunk) smplChunk = body;
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        pos += size + (size & 1u);
    }
    if (!fmtChunk) {
        error = "no 'fmt ' chunk";
        return false;
    }
    if (!dataChunk) {
        error = "no 'data' chunk";
        return false;
    }
    Format fmt;
    if (!parseFormat(*fmtChunk, fmt, error)) return false;

    const std::size_t frameBytes = static_cast<std::size_t>(fmt.blockAlign);
    // With 4-byte frames, 10 bytes of data give 2 frames and the last 2 bytes are ignored.
    const std::size_t frames = dataChunk->size() / frameBytes; // a trailing partial frame is dropped
    if (frames == 0) {
        error = "no sample frames in the 'data' chunk";
        return false;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(fmt.bits / 8);
    out.channels = fmt.channels;
    out.frequency = fmt.frequency;
    const std::size_t count = frames * static_cast<std::size_t>(fmt.channels);
    const std::uint8_t* src = dataChunk->data();
    // Each branch empties the vector it does not fill: samples16 counts only while samples is
    // empty, so floats left from an earlier decode would hide the new sound.
    if (fmt.tag == kFormatPcm && fmt.bits <= 16) {
        // 8 and 16 bits stay 16-bit (8-bit WAV is unsigned), the value the mixer reads / 32768.
        out.samples.clear();
        out.samples16.resize(count);
        // For 8 bits, 0 becomes -32768, the midpoint 128 becomes 0 and 255 becomes 32512.
        for (std::size_t i = 0; i < count; ++i)
            out.samples16[i] = fmt.bits == 8 ? static_cast<std::int16_t>((src[i] - 128) * 256)
                                             : static_cast<std::int16_t>(readU16(src + i * 2));
    } else {
        out.samples16.clear();
        out.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.samples[i] = decodeSample(src + i * sampleBytes, fmt);
    }
    // Assigned even without a sampler chunk, so a reused `out` does not keep an old loop.
    out.loop = smplChunk ? parseSampler(*smplChunk) : std::nullopt;
    return true;
}

} // namespace eng
