#pragma once
// WAV (RIFF/WAVE) parser: integer PCM of 8, 16, 24 or 32 bits and 32-bit float,
// mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE; the first loop of an
// optional `smpl` chunk. Chunks that run past the end of the bytes, a missing
// or malformed `fmt ` chunk and empty sample data are errors.
#include "engine/audio/pcm_data.h"

#include <cstdint>
#include <span>
#include <string>

namespace eng {

/// Fills `out` and returns true, or returns false with a reason in `error`.
[[nodiscard]] bool decodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error);

/// True when the bytes start like a RIFF/WAVE file.
bool looksLikeWav(std::span<const std::uint8_t> bytes);

} // namespace eng
