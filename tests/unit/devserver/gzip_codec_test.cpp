/*
 * Checks that compressing and decompressing gives back the same bytes, and that decompression
 * yields no value for input that is not one whole gzip stream.
 */
#include "tools/devserver/gzip_codec.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

TEST(GzipCodec, RoundTripsTextAndBinary) {
    std::string binary;
    // 7919 is odd, so the low byte runs through all 256 values, zero included.
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 7919) & 0xff);
    for (const std::string& text : {std::string{}, std::string("{\"Q\":[]}"), binary}) {
        const auto packed = gzipCompress(text);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
        EXPECT_EQ(gzipDecompress(packed), text);
    }
}

TEST(GzipCodec, RejectsStreamsThatAreNotWhole) {
    const auto packed = gzipCompress("some reply text, long enough to be cut somewhere in the middle");
    EXPECT_FALSE(gzipDecompress(""));
    EXPECT_FALSE(gzipDecompress("{\"Q\":[]}"));
    EXPECT_FALSE(gzipDecompress(packed.substr(0, packed.size() / 2)));
    EXPECT_FALSE(gzipDecompress(packed.substr(0, packed.size() - 1)));   // CRC/size trailer cut
    std::string corrupt = packed;
    // The trailer is four CRC bytes and then four size bytes, so the sixth byte from the end
    // belongs to the CRC.
    corrupt[corrupt.size() - 6] ^= 0x55;                                   // CRC mismatch
    EXPECT_FALSE(gzipDecompress(corrupt));
}

} // namespace
} // namespace devserver
