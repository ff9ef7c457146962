#pragma once
// Decodes the common kind of PNG (8-bit RGBA or RGB, not interlaced, no transparency key, as the
// game's art is) row by row straight into the picture's pixels, so a decode needs the picture's
// memory and two rows, not the picture twice over. Other PNGs are left to the general decoder.
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/image_codec.h"

namespace eng::PngRows {

/// The picture, rows from the bottom; nothing when the file is of another kind or does not decode
/// (the general decoder then decides). `bytes` must hold whole chunks up to IEND; width and height
/// must be within `maxSide`. The pixels go into `storage`'s memory when it has room (a picture of
/// the same size decodes over the old one, which is then gone whatever the result). Only the
/// bottom `keepRows` rows are kept when the picture has more (its height is then that many).
std::optional<Image> decode(std::span<const std::uint8_t> bytes, int maxSide, std::vector<Color32> storage = {},
                            int keepRows = INT_MAX);

} // namespace eng::PngRows
