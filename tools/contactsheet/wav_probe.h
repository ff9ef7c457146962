#pragma once
// Reads the header of a PCM WAV file: format, length, first and last sample and the loop of
// its `smpl` chunk, if any.
#include <cstdint>
#include <string>

namespace assetprobe {

struct WavInfo {
  bool ok = false;
  std::string error;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t frames = 0;
  bool hasLoop = false;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;     ///< inclusive
  float firstSample = 0;    ///< first and last sample of channel 0, in -1 ... 1
  float lastSample = 0;
  float peak = 0;           ///< largest absolute sample
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

WavInfo readWav(const std::string& path);

}  // namespace assetprobe
