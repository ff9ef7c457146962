#pragma once
// Writes mono OGG Vorbis files at 44100 Hz: the music, about a tenth of its size as WAV.
#include <string>

#include "tools/soundgen/synth.h"

namespace soundgen {

/// Writes the file; returns false (and leaves a message in error) when it cannot be written.
bool writeOgg(const std::string& path, const Buffer& samples, std::string& error);

}  // namespace soundgen
