#pragma once
// OGG Vorbis decoder (the system's libvorbisfile, reading from memory), mono or stereo.
#include "engine/audio/pcm_data.h"

#include <cstdint>
#include <span>
#include <string>

namespace eng {

/// Fills `out` and returns true, or returns false with a reason in `error`.
[[nodiscard]] bool decodeOgg(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error);

/// True when the bytes start with an Ogg page.
bool looksLikeOgg(std::span<const std::uint8_t> bytes);

} // namespace eng
