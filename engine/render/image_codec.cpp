#include "engine/render/image_codec.h"

#include <climits>
#include <cstring>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/png_rows.h"

namespace eng {

namespace {

bool isPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

/// Every chunk's stated length fits in the data and the stream reaches its IEND chunk. stb sizes
/// its buffers from the stated lengths, so a damaged length could otherwise ask for gigabytes.
bool pngChunksFit(std::span<const std::uint8_t> b) {
    // Starts after the 8-byte signature, which isPng() must have confirmed: with fewer bytes the
    // unsigned subtraction below would wrap.
    std::size_t pos = 8;
    while (b.size() - pos >= 12) {
        const std::uint32_t length = (std::uint32_t{b[pos]} << 24) | (std::uint32_t{b[pos + 1]} << 16) |
                                     (std::uint32_t{b[pos + 2]} << 8) | std::uint32_t{b[pos + 3]};
        // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. Comparing
        // with what remains avoids a sum that could overflow. With 42 bytes left, a length of 30
        // passes and 31 fails; a 13-byte chunk moves pos on by 25.
        if (length > b.size() - pos - 12) return false;
        if (std::memcmp(&b[pos + 4], "IEND", 4) == 0) return true;
        pos += 12 + length;
    }
    return false;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The write callback for stb, which may deliver the file in several pieces; each is appended to
// the vector passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::string PictureLimit::refusal(int width, int height) const {
    return std::string(what) + " of " + std::to_string(width) + "x" + std::to_string(height) + " is over its limit of " +
           std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
}

std::optional<Image> ImageCodec::decode(std::span<const std::uint8_t> bytes, std::string* error,
                                        const PictureLimit& limit, bool* oversized) {
    std::vector<Color32> none;
    return decodeInto(none, bytes, error, limit, oversized);
}

std::optional<Image> ImageCodec::decodeInto(std::vector<Color32>& storage, std::span<const std::uint8_t> bytes,
                                            std::string* error, const PictureLimit& limit, bool* oversized,
                                            int keepRows) {
    if (oversized) *oversized = false;
    // stb reads many formats; only the two the game ships and downloads are accepted.
    if (!isPng(bytes) && !isJpeg(bytes)) {
        setError(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (isPng(bytes) && !pngChunksFit(bytes)) {
        setError(error, "damaged or truncated PNG");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        setError(error, "image data too large");
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        setError(error, std::string("unreadable image header: ") + stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        setError(error, "image size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
        return std::nullopt;
    }
    if (!limit.admits(w, h)) {
        setError(error, limit.refusal(w, h));
        if (oversized) *oversized = true;
        return std::nullopt;
    }
    if (isPng(bytes))
        if (std::optional<Image> rows = PngRows::decode(bytes, kMaxDimension, std::move(storage), keepRows)) return rows;
    storage = {}; // the general decoder makes its own buffer: the old picture goes first
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) {
        setError(error, std::string("image decode failed: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h);
    // The file stores its top row first; our rows count from the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(h - 1 - y) * w], data + y * rowBytes, rowBytes);
    }
    stbi_image_free(data);
    if (keepRows > 0 && keepRows < h) { // the bottom rows come first
        image.height = keepRows;
        image.pixels.resize(static_cast<std::size_t>(w) * keepRows);
        image.pixels.shrink_to_fit();
    }
    return image;
}

bool ImageCodec::readSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    if ((!isPng(bytes) && !isJpeg(bytes)) || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) != 0 &&
           width > 0 && height > 0;
}

std::vector<std::uint8_t> ImageCodec::encodePng(int width, int height, std::span<const Color32> pixels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return out;
    // The file stores its top row first, which is our last: the writer starts there and steps back
    // a row at a time (a negative stride), so no top-down copy of the picture is made.
    const Color32* topRow = &pixels[static_cast<std::size_t>(height - 1) * width];
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, topRow, -width * 4)) out.clear();
    return out;
}

bool ImageCodec::writePng(const std::string& path, int width, int height, std::span<const Color32> pixels) {
    // Encoding comes before the file is opened, since opening truncates: a failed encode leaves an
    // existing file as it was.
    std::vector<std::uint8_t> png = encodePng(width, height, pixels);
    if (png.empty()) {
        Log::error("PNG encode failed for ", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Also catches a failed open, because writing to a stream that never opened leaves it in a
    // failed state.
    if (!file) {
        Log::error("cannot write ", path);
        return false;
    }
    return true;
}

} // namespace eng
