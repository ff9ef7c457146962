#pragma once
// Builds WAV files byte by byte so tests can make each format and each fault.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace eng::test {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void putU32(Bytes& b, std::uint32_t v) {
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}
inline void putId(Bytes& b, const char* id) {
    // push_back, not insert: GCC 12 at -O2 warns falsely on insert into an empty vector
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

inline void putChunk(Bytes& b, const char* id, const Bytes& body) {
    putId(b, id);
    putU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

struct WavFormat {
    std::uint16_t tag = 1; ///< 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t subTag = 1; ///< real format when tag is extensible
};

inline Bytes fmtBody(const WavFormat& f) {
    Bytes b;
    const std::uint16_t align = static_cast<std::uint16_t>(f.channels * f.bits / 8);
    putU16(b, f.tag);
    putU16(b, f.channels);
    putU32(b, f.rate);
    putU32(b, f.rate * align);
    putU16(b, align);
    putU16(b, f.bits);
    if (f.tag == 0xFFFE) {
        putU16(b, 22);                 // extension size
        putU16(b, f.bits);             // valid bits
        putU32(b, f.channels == 2 ? 3u : 4u); // speaker mask
        putU16(b, f.subTag);
        const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), guidRest, guidRest + 14);
    }
    return b;
}

/// A sampler chunk with one loop from `start` to `endInclusive`.
inline Bytes smplBody(std::uint32_t start, std::uint32_t endInclusive) {
    Bytes b;
    for (int i = 0; i < 7; ++i) putU32(b, 0);
    putU32(b, 1); // loop count
    putU32(b, 0); // sampler data
    putU32(b, 0); // cue id
    putU32(b, 0); // forward loop
    putU32(b, start);
    putU32(b, endInclusive);
    putU32(b, 0);
    putU32(b, 0);
    return b;
}

/// RIFF/WAVE around the given chunks (already encoded with putChunk).
inline Bytes riff(const Bytes& chunks) {
    Bytes b;
    putId(b, "RIFF");
    putU32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    putId(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

inline Bytes wav(const WavFormat& f, const Bytes& data, const Bytes& extraChunks = {}) {
    Bytes chunks;
    putChunk(chunks, "fmt ", fmtBody(f));
    putChunk(chunks, "data", data);
    chunks.insert(chunks.end(), extraChunks.begin(), extraChunks.end());
    return riff(chunks);
}

inline Bytes pcm16(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (std::int16_t s : samples) putU16(b, static_cast<std::uint16_t>(s));
    return b;
}

inline Bytes float32(const std::vector<float>& samples) {
    Bytes b(samples.size() * 4);
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

} // namespace eng::test
