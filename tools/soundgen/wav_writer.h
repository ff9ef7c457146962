#pragma once
// Writes mono 16-bit PCM WAV files at 44100 Hz, optionally with a `smpl` chunk that marks
// a forward loop (read by samplers and by our own audio loader).
#include <string>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct LoopPoints {
  bool enabled = false;
  uint32_t start = 0;  ///< first sample of the loop
  uint32_t end = 0;    ///< last sample of the loop (inclusive)
};

/// Writes the file; returns false (and leaves a message in error) when it cannot be written.
bool writeWav(const std::string& path, const Buffer& samples, const LoopPoints& loop, std::string& error);

}  // namespace soundgen
