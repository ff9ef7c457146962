#pragma once
// Decodes the common kind of PNG (8-bit RGBA or RGB, not interlaced, no transparency key, as the
// game's art is) row by row straight into the picture's pixels, so a decode needs the picture's
// memory and two rows, not the picture twice over. Other PNGs are left to the general decoder.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/image_codec.h"

namespace eng::PngRows {

/// The picture, rows from the bottom; nothing when the file is of another kind or does not decode
/// (the general decoder then decides). `bytes` must hold whole chunks up to IEND; width and height
/// must be within `maxSide`.
std::optional<Image> decode(std::span<const std::uint8_t> bytes, int maxSide);

} // namespace eng::PngRows
