/*
 * Inflates a PNG's IDAT data through a buffer of exactly one row, undoes that row's filter and
 * writes it as Color32 into the picture, bottom row first in memory. decode() checks the header,
 * walks the chunks and keeps the previous unfiltered row, which unfilter() needs for the next one.
 * The zlib stream lives across chunks, so a row may begin in one IDAT and end in another.
 */
#include "engine/render/png_rows.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng::PngRows {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Picks whichever of left (a), above (b) and upper left (c) lies closest to a + b - c, ties going
// to a, then b. With a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

/// Undoes a row's filter in place; `prev` is the row above (zeros for the first).
bool unfilter(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp) {
    switch (type) {
    case 0: return true;
    case 1:
        // The first bpp bytes have no left neighbour and stay as they are. Going upwards matters:
        // row[i - bpp] must already be unfiltered.
        for (std::size_t i = bpp; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            // The sum is taken in int, so it keeps its ninth bit before halving: left 200 and
            // above 101 give 150.
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + prev[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0, upLeft = i >= bpp ? prev[i - bpp] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + paeth(left, prev[i], upLeft));
        }
        return true;
    default: return false;
    }
}

} // namespace

std::optional<Image> decode(std::span<const std::uint8_t> bytes, int maxSide, std::vector<Color32> storage, int keepRows) {
    // IHDR comes first: 8 signature bytes, then length, type and 13 bytes of header.
    if (bytes.size() < 33 || std::memcmp(&bytes[12], "IHDR", 4) != 0 || be32(&bytes[8]) != 13) return std::nullopt;
    const std::uint8_t* header = &bytes[16];
    const std::uint32_t width = be32(header), height = be32(header + 4);
    const std::uint8_t depth = header[8], colourType = header[9], interlace = header[12];
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(maxSide) ||
        height > static_cast<std::uint32_t>(maxSide))
        return std::nullopt;
    // Besides depth, colour type and interlace, the compression and filter methods must be 0, the
    // values this code can undo.
    if (depth != 8 || (colourType != 6 && colourType != 2) || interlace != 0 || header[10] != 0 || header[11] != 0)
        return std::nullopt;
    const std::size_t bpp = colourType == 6 ? 4 : 3, rowBytes = bpp * width;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    // Frees zlib's state on every return below, early failures included.
    struct EndInflate {
        z_stream* zs;
        ~EndInflate() { inflateEnd(zs); }
    } endInflate{&zs};

    // Zero or a negative keepRows still keeps one row. For height 100 and keepRows 30, file rows
    // 70 to 99 are kept and land at rows 29 to 0.
    const std::uint32_t kept = keepRows <= 0 ? 1 : std::min(height, static_cast<std::uint32_t>(keepRows));
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(kept);
    const std::size_t count = static_cast<std::size_t>(width) * kept;
    // Too small a buffer goes first: growing it would copy the old picture beside the new one.
    if (storage.capacity() < count) storage = {};
    image.pixels = std::move(storage);
    // Reused memory still holds old pixels here; the row count check at the end ensures that each
    // kept row was overwritten.
    image.pixels.resize(count);
    std::vector<std::uint8_t> row(1 + rowBytes), prev(rowBytes, 0);
    std::uint32_t y = 0;
    // Output space is one filter byte plus one row, so inflate pauses at each row's end and
    // avail_out == 0 means a complete row.
    zs.next_out = row.data();
    zs.avail_out = static_cast<uInt>(row.size());
    bool streamEnded = false;
    for (std::size_t pos = 8; pos + 12 <= bytes.size();) {
        const std::uint32_t length = be32(&bytes[pos]);
        const std::uint8_t* type = &bytes[pos + 4];
        // Twelve bytes are the chunk's length, type and CRC. The loop condition keeps this
        // subtraction from wrapping.
        if (length > bytes.size() - pos - 12) return std::nullopt;
        // Chunks that change what the pixels mean are left to the general decoder.
        if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "CgBI", 4) == 0) return std::nullopt;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0 && !streamEnded) {
            zs.next_in = const_cast<Bytef*>(&bytes[pos + 8]);
            zs.avail_in = length;
            while (zs.avail_in > 0 && !streamEnded) {
                const int result = inflate(&zs, Z_NO_FLUSH);
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return std::nullopt;
                if (zs.avail_out == 0) {
                    // A row beyond the header's height is refused before height - 1 - y could
                    // wrap; so is a filter type above 4.
                    if (y >= height || !unfilter(row[0], row.data() + 1, prev.data(), rowBytes, bpp)) return std::nullopt;
                    // Rows come from the top; the picture's rows count from the bottom.
                    if (const std::uint32_t at = height - 1 - y; at < kept) {
                        Color32* out = &image.pixels[static_cast<std::size_t>(at) * width];
                        const std::uint8_t* in = row.data() + 1;
                        for (std::uint32_t x = 0; x < width; ++x, in += bpp)
                            out[x] = Color32(in[0], in[1], in[2], bpp == 4 ? in[3] : 255);
                    }
                    // Rows that are not kept are copied too, since the row below may be filtered
                    // against them.
                    std::memcpy(prev.data(), row.data() + 1, rowBytes);
                    ++y;
                    zs.next_out = row.data();
                    zs.avail_out = static_cast<uInt>(row.size());
                }
                // Tested after the row is stored, because the stream can end in the same call that
                // fills the last row. Z_BUF_ERROR means no progress was possible, so the loop
                // leaves this chunk.
                if (result == Z_STREAM_END) streamEnded = true;
                else if (result == Z_BUF_ERROR) break;
            }
        }
        pos += 12 + length;
    }
    if (y != height) return std::nullopt;
    return image;
}

} // namespace eng::PngRows
