// The row-by-row PNG decoder gives exactly the general decoder's pixels, for every row filter and
// for IDAT data split over chunks, and leaves the kinds of PNG it does not read to it.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/render/png_rows.h"

namespace eng {
namespace {

std::vector<std::uint8_t> encode(int w, int h, int channels, int filter) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * channels));
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Smooth runs with noise, so the filters have something to predict.
        pixels[i] = static_cast<std::uint8_t>((i / static_cast<std::size_t>(channels)) % 97 + ((seed >> 16) & 15));
    }
    stbi_write_force_png_filter = filter;
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, channels, pixels.data(), w * channels);
    stbi_write_force_png_filter = -1;
    return out;
}

/// The same file with its one IDAT chunk cut in two at `at` bytes (CRCs are not checked by either decoder).
std::vector<std::uint8_t> splitIdat(const std::vector<std::uint8_t>& png, std::uint32_t at) {
    const std::size_t pos = 8 + 12 + 13; // after the signature and IHDR
    const std::uint32_t length = (std::uint32_t{png[pos]} << 24) | (std::uint32_t{png[pos + 1]} << 16) |
                                 (std::uint32_t{png[pos + 2]} << 8) | png[pos + 3];
    auto chunk = [](std::uint32_t n, const std::uint8_t* data) {
        std::vector<std::uint8_t> c = {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                                       static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 'I', 'D', 'A', 'T'};
        c.insert(c.end(), data, data + n);
        c.insert(c.end(), 4, 0);
        return c;
    };
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<long>(pos));
    for (auto part : {chunk(at, &png[pos + 8]), chunk(length - at, &png[pos + 8 + at])}) out.insert(out.end(), part.begin(), part.end());
    out.insert(out.end(), png.begin() + static_cast<long>(pos + 12 + length), png.end());
    return out;
}

void expectSameAsGeneralDecoder(const std::vector<std::uint8_t>& png, const std::string& what) {
    std::optional<Image> rows = PngRows::decode(png, 8192);
    ASSERT_TRUE(rows) << what;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << what;
    ASSERT_EQ(rows->width, w);
    ASSERT_EQ(rows->height, h);
    bool same = true;
    for (int y = 0; y < h && same; ++y) // the general decoder's rows run from the top
        same = std::memcmp(&rows->pixels[static_cast<std::size_t>((h - 1 - y) * w)], data + y * w * 4,
                           static_cast<std::size_t>(w) * 4) == 0;
    stbi_image_free(data);
    EXPECT_TRUE(same) << what;
}

TEST(PngRows, GivesTheGeneralDecodersPixelsForEveryFilter) {
    for (int channels : {4, 3})
        for (int filter = 0; filter <= 4; ++filter)
            expectSameAsGeneralDecoder(encode(37, 23, channels, filter),
                                       std::to_string(channels) + " channels, filter " + std::to_string(filter));
    const std::vector<std::uint8_t> png = encode(37, 23, 4, -1);
    expectSameAsGeneralDecoder(splitIdat(png, 1), "IDAT split after 1 byte");
    expectSameAsGeneralDecoder(splitIdat(png, 500), "IDAT split mid-stream");
}

TEST(PngRows, LeavesOtherKindsAndDamagedDataToTheGeneralDecoder) {
    std::vector<std::uint8_t> grey = encode(9, 5, 1, -1), damaged = encode(9, 5, 4, 0);
    damaged[8 + 12 + 13 + 8 + 4] ^= 0xFF; // inside the compressed rows
    std::vector<std::uint8_t> tooLarge = encode(9, 5, 4, -1);
    EXPECT_FALSE(PngRows::decode(grey, 8192));
    EXPECT_FALSE(PngRows::decode(damaged, 8192));
    EXPECT_FALSE(PngRows::decode(tooLarge, 8));
}

} // namespace
} // namespace eng
