#include "engine/platform/gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

using namespace eng;

namespace {

std::vector<std::uint8_t> sampleBytes(std::size_t size) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(size);
    // Half random, half repetitive: both stored and matched blocks appear.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i % 2 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(i / 97);
    return bytes;
}

std::vector<std::uint8_t> zlibWrapped(const std::vector<std::uint8_t>& input) {
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

} // namespace

TEST(Gzip, RoundTripsAndAcceptsBothWrappings) {
    for (std::size_t size : {0u, 1u, 1000u, 300000u}) {
        auto input = sampleBytes(size);
        auto gz = Gzip::compress(input);
        ASSERT_GE(gz.size(), 2u);
        EXPECT_EQ(gz[0], 0x1f);
        EXPECT_EQ(gz[1], 0x8b);
        GzipResult fromGzip = Gzip::decompress(gz);
        ASSERT_TRUE(fromGzip.ok) << fromGzip.error;
        EXPECT_EQ(fromGzip.bytes, input);

        GzipResult fromZlib = Gzip::decompress(zlibWrapped(input));
        ASSERT_TRUE(fromZlib.ok) << fromZlib.error;
        EXPECT_EQ(fromZlib.bytes, input);
    }
}

TEST(Gzip, ConcatenatedMembersAreJoined) {
    auto first = Gzip::compress(Gzip::asBytes("hello, "));
    auto second = Gzip::compress(Gzip::asBytes("world"));
    first.insert(first.end(), second.begin(), second.end());
    GzipResult result = Gzip::decompress(first);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), "hello, world");
}

TEST(Gzip, BadInputIsAnErrorValue) {
    auto good = Gzip::compress(sampleBytes(5000));
    // Every cut short of the whole stream is an error, including the 8-byte trailer.
    for (std::size_t cut = 0; cut < good.size(); cut += cut < 40 ? 1 : 97) {
        GzipResult result = Gzip::decompress(std::span(good).first(cut));
        EXPECT_FALSE(result.ok) << "cut at " << cut;
        EXPECT_FALSE(result.error.empty());
    }
    GzipResult lastByteMissing = Gzip::decompress(std::span(good).first(good.size() - 1));
    EXPECT_FALSE(lastByteMissing.ok);

    std::vector<std::uint8_t> garbage = sampleBytes(2000);
    EXPECT_FALSE(Gzip::decompress(garbage).ok);

    auto flipped = good;
    flipped[good.size() - 6] ^= 0x55; // checksum no longer matches
    EXPECT_FALSE(Gzip::decompress(flipped).ok);

    auto trailing = good;
    trailing.push_back('x');
    EXPECT_FALSE(Gzip::decompress(trailing).ok);
}

TEST(Gzip, OutputAboveTheCapIsRefused) {
    std::vector<std::uint8_t> zeros(1 << 20, 0); // 1 MB that packs into about 1 KB
    auto bomb = Gzip::compress(zeros, 9);
    ASSERT_LT(bomb.size(), 5000u);

    GzipResult capped = Gzip::decompress(bomb, 100000);
    EXPECT_FALSE(capped.ok);
    EXPECT_NE(capped.error.find("limit"), std::string::npos);
    EXPECT_TRUE(capped.bytes.empty());

    GzipResult exact = Gzip::decompress(bomb, zeros.size());
    ASSERT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.bytes.size(), zeros.size());
}
