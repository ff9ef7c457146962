#include "tools/soundgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace soundgen {
namespace {

void put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::string& path, const Buffer& samples, const LoopPoints& loop, std::string& error) {
  std::vector<char> data;
  data.reserve(samples.size() * 2);
  for (float s : samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  std::vector<char> out;
  putTag(out, "RIFF");
  put32(out, 0);  // patched below
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (loop.enabled) {
    // The smpl chunk follows the data so that readers that expect data right after fmt still work.
    putTag(out, "smpl");
    put32(out, 36 + 24);
    put32(out, 0);                       // manufacturer
    put32(out, 0);                       // product
    put32(out, 1000000000u / kSampleRate);  // sample period in ns
    put32(out, 60);                      // MIDI unity note
    put32(out, 0);                       // pitch fraction
    put32(out, 0);                       // SMPTE format
    put32(out, 0);                       // SMPTE offset
    put32(out, 1);                       // one loop
    put32(out, 0);                       // no sampler data
    put32(out, 0);                       // cue point id
    put32(out, 0);                       // forward loop
    put32(out, loop.start);
    put32(out, loop.end);
    put32(out, 0);                       // fraction
    put32(out, 0);                       // play forever
  }
  uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
  std::ofstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace soundgen
