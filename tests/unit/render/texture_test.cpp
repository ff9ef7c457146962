/*
 * Tests textures and the picture decoder behind them on bytes built in memory, without picture
 * files. Pictures are encoded, in some cases damaged or relabelled at fixed PNG offsets, and then
 * given to a texture's loadImage or straight to ImageCodec::decode. A refused picture must leave
 * the texture's size and pixels alone and log a warning, while decode reports through its error
 * string. Texture rows count from the bottom and file rows from the top, so several checks depend
 * on the flip. The remaining tests cover handles, change tracking, bounds and sampling.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Takes three bytes per pixel, top row first. stb may deliver the file in several pieces, so the
// callback appends each one. A lambda passed as a C function pointer cannot capture, so the vector
// travels through the context pointer.
std::vector<std::uint8_t> encodeJpeg(int w, int h, const std::vector<std::uint8_t>& rgbTopDown) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 3, rgbTopDown.data(), 95);
    return out;
}

TEST(Texture, PngRoundTripKeepsEveryPixelAndRowOrder) {
    // Unequal sides and a different colour for each pixel expose swapped axes or flipped rows.
    // Pixel (0, 0) has alpha 0 but blue 7, so the colour under full transparency must survive too.
    Texture original(5, 3, "gradient");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.setPixel(x, y, Color32(static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                                            static_cast<std::uint8_t>(7 + x + y), static_cast<std::uint8_t>(40 * x + y)));
    const std::vector<std::uint8_t> png = original.encodeToPng();
    // A PNG signature alone is 8 bytes long.
    ASSERT_GT(png.size(), 8u);

    Texture decoded;
    ASSERT_TRUE(decoded.loadImage(png));
    ASSERT_EQ(decoded.width(), 5);
    ASSERT_EQ(decoded.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(Texture, DecodesJpegWithTheTopRowOfTheFileAtTheTop) {
    // 8×8: top half red, bottom half blue, as a JPEG stores it (top row first).
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Here y counts from the top, as in the file.
            const bool top = y < 4;
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(top ? 255 : 0), 0, static_cast<std::uint8_t>(top ? 0 : 255)});
        }
    Texture texture;
    ASSERT_TRUE(texture.loadImage(encodeJpeg(8, 8, rgb)));
    EXPECT_EQ(texture.width(), 8);
    // Rows 1 and 6 keep clear of the colour border in the middle. JPEG is lossy, so the checks use
    // thresholds instead of exact values; it also has no alpha, so the texture must come out
    // opaque.
    const Color32 bottom = texture.pixel(4, 1), top = texture.pixel(4, 6);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_EQ(top.a, 255);
}

TEST(Texture, BytesThatDoNotDecodeLeaveTheTextureAsItWas) {
    Texture source(6, 6);
    source.fill({1, 2, 3, 255});
    std::vector<std::uint8_t> png = source.encodeToPng();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    std::vector<std::uint8_t> pngSignatureOnly(png.begin(), png.begin() + 8);

    // Covers empty input, unknown bytes, a PNG cut in half, another picture format, and PNG and
    // JPEG beginnings with nothing behind them.
    const std::vector<std::vector<std::uint8_t>> junk = {
        {}, {0x00, 0x01, 0x02}, {'h', 'e', 'l', 'l', 'o'}, truncated, gif, pngSignatureOnly, {0xFF, 0xD8, 0xFF, 0xE0}};
    for (const auto& bytes : junk) {
        // A new capture for each input makes sure the warning belongs to that input and not to an
        // earlier one.
        LogCapture log;
        Texture texture;
        // A mark on the default 4 x 4 texture shows whether a failed load touched its pixels.
        texture.setPixel(0, 0, {9, 9, 9, 9});
        EXPECT_FALSE(texture.loadImage(bytes));
        EXPECT_EQ(texture.width(), 4);
        EXPECT_EQ(texture.height(), 4);
        EXPECT_EQ(texture.pixel(0, 0), Color32(9, 9, 9, 9));
        EXPECT_FALSE(log.at(LogLevel::Warning).empty());
    }
}

TEST(Texture, RejectsAPictureLargerThanTheLimitWithoutAllocatingIt) {
    Texture source(2, 2);
    std::vector<std::uint8_t> png = source.encodeToPng();
    // IHDR width sits at bytes 16..19, big-endian.
    const std::uint32_t huge = 100000;
    // The 8-byte signature and the chunk's length and type, 4 bytes each, come before the width.
    // 100000 is 0x000186A0, so the bytes written are 00, 01, 86 and A0.
    png[16] = static_cast<std::uint8_t>(huge >> 24);
    png[17] = static_cast<std::uint8_t>(huge >> 16);
    png[18] = static_cast<std::uint8_t>(huge >> 8);
    png[19] = static_cast<std::uint8_t>(huge);
    std::string error;
    EXPECT_FALSE(ImageCodec::decode(png, &error).has_value());
    EXPECT_FALSE(error.empty());
}

// A PNG whose header claims w x h over the pixels of a 2 x 2 picture: what is refused by its size
// is refused from the header alone, before anything is decoded.
std::vector<std::uint8_t> PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png = Texture(2, 2).encodeToPng();
    for (int i = 0; i < 4; ++i) {
        // The shifts run 24, 16, 8, 0: 4096 becomes 00 00 10 00. The checksum and the pixel data
        // stay those of the small picture.
        png[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i)); // IHDR width, big-endian
        png[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

TEST(Texture, APictureOverTheLimitOfItsUseIsRefusedFromItsHeaderAndLoggedOnce) {
    const PictureLimit limit{"car layer", 1024, 512};
    struct Case {
        std::uint32_t w, h;
        // The limits themselves are allowed: 1024 x 512 passes, while one more in either direction
        // is refused.
        bool refused;
    } cases[] = {{4096, 4096, true}, {1025, 100, true}, {100, 513, true}, {1024, 512, false}, {2, 2, false}};
    for (const Case& c : cases) {
        std::string error;
        bool oversized = false;
        const auto png = c.w == 2 ? Texture(2, 2).encodeToPng() : PngClaiming(c.w, c.h);
        // The result is ignored on purpose: the 1024 x 512 header is within the limit but has the
        // data of a 2 x 2 picture behind it. What counts here is the oversized flag.
        ImageCodec::decode(png, &error, limit, &oversized);
        EXPECT_EQ(oversized, c.refused) << c.w << "x" << c.h << ": " << error;
        if (c.refused) {
            // The message has to name the use and the claimed width, for example "car layer of
            // 4096".
            EXPECT_NE(error.find("car layer of " + std::to_string(c.w)), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(ImageCodec::decode(Texture(2, 2).encodeToPng(), nullptr, limit).has_value());

    // Opened after the direct decode calls, so it captures what the three loads below log.
    LogCapture log;
    Texture texture(4, 4, "oversized-car-layer");
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(texture.loadImage(PngClaiming(4096, 4096), limit));
    EXPECT_EQ(texture.width(), 4) << "the texture stays as it was";
    EXPECT_EQ(log.at(LogLevel::Warning).size(), 1u) << "a picture that comes again is not logged again";
}

TEST(Texture, RejectsAPngWhoseChunkLengthRunsPastTheData) {
    Texture source(3, 3);
    std::vector<std::uint8_t> png = source.encodeToPng();
    // The first chunk after IHDR (8 + 25 bytes in) claims two gigabytes.
    png[33] = 0x7F;
    // The length now reads 0x7FF0F0F0, or 2146496752. That is under PNG's maximum of 2^31 - 1, so
    // it is wrong because the data ends long before it.
    png[34] = png[35] = png[36] = 0xF0;
    std::string error;
    EXPECT_FALSE(ImageCodec::decode(png, &error).has_value());
    EXPECT_NE(error.find("damaged"), std::string::npos);

    // Bytes after the IEND chunk do not matter.
    std::vector<std::uint8_t> trailing = source.encodeToPng();
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(ImageCodec::decode(trailing).has_value());
}

TEST(Texture, HandleFindsTheLiveTextureAndNothingOnceItIsGone) {
    auto a = std::make_unique<Texture>(4, 4, "a");
    auto b = std::make_unique<Texture>(4, 4, "b");
    const Texture::Handle ha = a->handle(), hb = b->handle();
    EXPECT_NE(ha, Texture::kNoHandle);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(Texture::find(ha), a.get());
    EXPECT_EQ(Texture::find(hb), b.get());
    a.reset();
    // A handle outlives its texture without dangling: looking it up gives null.
    EXPECT_EQ(Texture::find(ha), nullptr);
    // The new texture may land at the freed address of the old one, where a pointer could not tell
    // them apart; the handle must.
    auto c = std::make_unique<Texture>();
    EXPECT_NE(c->handle(), ha) << "handles are not reused";
    EXPECT_EQ(Texture::find(Texture::kNoHandle), nullptr);
}

TEST(Texture, PixelWritesMarkItDirtyAndOutOfRangeWritesAreIgnored) {
    Texture texture(3, 2);
    // Starts from a clean state, so the dirty flag below can come from setPixel alone.
    texture.clearDirty();
    const auto before = texture.revision();
    texture.setPixel(2, 1, {10, 20, 30, 40});
    EXPECT_TRUE(texture.isDirty());
    EXPECT_GT(texture.revision(), before);
    EXPECT_EQ(texture.pixels()[1 * 3 + 2], Color32(10, 20, 30, 40)) << "row 1 is the top row";

    texture.clearDirty();
    // Without a bounds check x = 3 would hit index 3, which is pixel (0, 1), and x = -1 would
    // write before the buffer.
    texture.setPixel(3, 0, {1, 1, 1, 1});
    texture.setPixel(-1, 0, {1, 1, 1, 1});
    EXPECT_FALSE(texture.isDirty());
    EXPECT_EQ(texture.pixel(99, 99), Color32(10, 20, 30, 40)) << "reads clamp to the edge";

    LogCapture log;
    // A 3 x 2 texture takes exactly 6 pixels; 5 are refused with an error in the log.
    EXPECT_FALSE(texture.setPixels(std::vector<Color32>(5)));
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "setPixels"));
    EXPECT_TRUE(texture.setPixels(std::vector<Color32>(6, Color32(5, 5, 5, 5))));
    EXPECT_EQ(texture.pixel(0, 0), Color32(5, 5, 5, 5));
}

TEST(Texture, BilinearSampleBlendsNeighboursAndClampsAtEdges) {
    Texture texture(2, 1);
    texture.setPixel(0, 0, {0, 0, 0, 255});
    texture.setPixel(1, 0, {255, 255, 255, 255});
    // Texel centres lie at u = 0.25 and 0.75. Halfway between them the black and white texels mix
    // to 0.5, and at 0.25 the first one counts alone.
    EXPECT_NEAR(texture.sampleBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    EXPECT_NEAR(texture.sampleBilinear(0.25f, 0.5f).r, 0.0f, 1e-4f);
    // Far outside, the edge texel is returned. Wrapping would turn -3 and 7 into u = 0 and blend
    // both texels instead.
    EXPECT_NEAR(texture.sampleBilinear(-3.0f, 0.5f).r, 0.0f, 1e-4f);
    EXPECT_NEAR(texture.sampleBilinear(7.0f, 0.5f).r, 1.0f, 1e-4f);
}

} // namespace
} // namespace eng
