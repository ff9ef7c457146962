#pragma once
// PNG/JPEG decoding and PNG encoding of RGBA8 images whose rows run from the bottom up.
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/picture_limit.h"

namespace eng {

/// A decoded picture: width × height pixels, row 0 at the bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class ImageCodec {
public:
    /// Largest width or height accepted when decoding, so hostile headers cannot ask for gigabytes.
    static constexpr int kMaxDimension = PictureLimits::any.maxWidth;

    /// Decodes PNG or JPEG bytes. Any other format, a damaged stream or a picture over `limit` (told
    /// from the header, before decoding) gives nullopt and, when `error` is given, a short reason;
    /// `oversized`, when given, tells the last case apart.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                       const PictureLimit& limit = PictureLimits::any, bool* oversized = nullptr);
    /// The same, decoding into `storage`'s memory where it can: a picture that replaces one of its
    /// size needs no second buffer. `storage` is used up once the header has been read, even
    /// when the decode then fails. Only the bottom `keepRows` rows are kept (the limit still
    /// judges the whole picture).
    static std::optional<Image> decodeInto(std::vector<Color32>& storage, std::span<const std::uint8_t> bytes,
                                           std::string* error, const PictureLimit& limit, bool* oversized,
                                           int keepRows = INT_MAX);

    /// The size a PNG or JPEG header gives (nothing decoded); false for anything else.
    static bool readSize(std::span<const std::uint8_t> bytes, int& width, int& height);

    /// Encodes bottom-up RGBA8 pixels as a PNG file image; empty on bad arguments.
    static std::vector<std::uint8_t> encodePng(int width, int height, std::span<const Color32> pixels);

    /// Writes a PNG file; false (with a logged error) when encoding or writing fails.
    static bool writePng(const std::string& path, int width, int height, std::span<const Color32> pixels);
};

} // namespace eng
