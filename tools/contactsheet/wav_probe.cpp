/*
 * Loads a whole WAV file into memory and walks its chunk list, taking the format, the position of
 * the samples and the first loop. The samples are measured only after the walk, since that needs
 * both the format and the data chunk. Each failure returns a fresh result that carries just a
 * reason.
 */
#include "tools/contactsheet/wav_probe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace assetprobe {
namespace {

uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
  // Little-endian: 44 AC 00 00 gives 68 + 172 * 256 = 44100. The top byte is cast first because
  // shifting it as an int could reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t u16(const std::vector<unsigned char>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

WavInfo fail(const std::string& why) {
  WavInfo w;
  w.error = why;
  return w;
}

}  // namespace

WavInfo readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open");
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return fail("not a RIFF WAVE file");
  WavInfo w;
  size_t dataAt = 0, dataSize = 0;
  bool haveFmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string tag(b.begin() + at, b.begin() + at + 4);
    uint32_t size = u32(b, at + 4);
    size_t body = at + 8;
    // Checked before the chunk's body is read, so the offsets below stay inside the buffer.
    if (body + size > b.size()) return fail("chunk " + tag + " runs past the end");
    if (tag == "fmt " && size >= 16) {
      if (u16(b, body) != 1) return fail("not PCM");
      w.channels = u16(b, body + 2);
      w.sampleRate = static_cast<int>(u32(b, body + 4));
      w.bitsPerSample = u16(b, body + 14);
      haveFmt = true;
    } else if (tag == "data") {
      dataAt = body;
      dataSize = size;
    } else if (tag == "smpl" && size >= 36) {
      uint32_t loops = u32(b, body + 28);
      // The loop records, 24 bytes each, follow 36 bytes of fixed fields; only the first is used.
      if (loops > 0 && size >= 36 + 24) {
        w.hasLoop = true;
        w.loopStart = u32(b, body + 36 + 8);
        w.loopEnd = u32(b, body + 36 + 12);
      }
    }
    // Chunks are padded to an even length: a size of 5 advances by 6.
    at = body + size + (size & 1);
  }
  if (!haveFmt) return fail("no fmt chunk");
  if (dataAt == 0) return fail("no data chunk");
  if (w.bitsPerSample != 16 || w.channels < 1) return fail("not 16-bit PCM");
  size_t frameBytes = static_cast<size_t>(w.channels) * 2;
  // A trailing partial frame is dropped: 10 bytes of stereo make 10 / 4 = 2 frames.
  w.frames = static_cast<uint32_t>(dataSize / frameBytes);
  auto sampleAt = [&](uint32_t frame) {
    return static_cast<int16_t>(u16(b, dataAt + frame * frameBytes)) / 32768.0f;
  };
  if (w.frames > 0) {
    w.firstSample = sampleAt(0);
    w.lastSample = sampleAt(w.frames - 1);
    for (uint32_t i = 0; i < w.frames; ++i) w.peak = std::max(w.peak, std::fabs(sampleAt(i)));
  }
  w.ok = true;
  return w;
}

}  // namespace assetprobe
