/*
 * Checks how audio clips are made from WAV bytes, Ogg Vorbis bytes and samples built in code. Most
 * inputs are put together in memory by the WAV helpers, so one field at a time can be made wrong;
 * the Ogg tests start from a fixture file. Input that can't be used must give a null clip and also
 * an error in the log, so the failure tests set up a LogCapture before they decode.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"
#include "tests/unit/audio/audio_fixture_file.h"
#include "tests/unit/audio/wav_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace eng {
namespace {
using test::Bytes;
using test::readFixture;
using test::WavFormat;

struct FormatCase {
    const char* label;
    WavFormat format;
    Bytes data;                   ///< two frames
    std::vector<float> expected;  ///< decoded interleaved samples
};

// Integer samples are scaled by their type's negative limit, so the lowest value is exactly -1 and
// the highest falls just short of 1. Unsigned 8-bit is centred first: (0xC0 - 128) / 128 = 0.5.
// The 24-bit bytes 00 00 40 are little-endian 0x400000, and 4194304 / 8388608 = 0.5.
TEST(AudioClipWav, DecodesEachSampleFormat) {
    const std::vector<FormatCase> cases = {
        {"8-bit mono (unsigned)", {1, 1, 8000, 8}, {0x00, 0xC0}, {-1.0f, 0.5f}},
        {"16-bit mono", {1, 1, 44100, 16}, test::pcm16({-32768, 16384}), {-1.0f, 0.5f}},
        {"16-bit stereo", {1, 2, 22050, 16}, test::pcm16({16384, -16384, 32767, 0}),
         {0.5f, -0.5f, 32767 / 32768.0f, 0.0f}},
        {"24-bit mono", {1, 1, 48000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}, {0.5f, -1.0f}},
        {"32-bit PCM stereo", {1, 2, 44100, 32}, {0, 0, 0, 0x40, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0x80},
         {0.5f, -0.5f, 0.0f, -1.0f}},
        {"float mono", {3, 1, 44100, 32}, test::float32({0.25f, -0.75f}), {0.25f, -0.75f}},
        {"extensible 16-bit stereo", {0xFFFE, 2, 44100, 16, 1}, test::pcm16({8192, -8192, 0, 16384}),
         {0.25f, -0.25f, 0.0f, 0.5f}},
        {"extensible float stereo", {0xFFFE, 2, 32000, 32, 3}, test::float32({0.1f, 0.2f, 0.3f, 0.4f}),
         {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = AudioClip::decode(test::wav(c.format, c.data), "sound");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "sound");
        EXPECT_EQ(clip->channels(), c.format.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.format.rate));
        EXPECT_EQ(clip->samples(), 2);
        EXPECT_DOUBLE_EQ(clip->length(), 2.0 / c.format.rate);
        ASSERT_EQ(static_cast<std::size_t>(clip->samples() * clip->channels()), c.expected.size());
        // The expected values are interleaved: in stereo, i = 3 is frame 3 / 2 = 1, channel 3 % 2
        // = 1.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(clip->sample(static_cast<std::int64_t>(i) / clip->channels(),
                                         static_cast<int>(i) % clip->channels()),
                            c.expected[i])
                << i;
        // Sources of 16 bits or fewer are kept in 16 bits, the others as float.
        const std::size_t bytesPerSample = c.format.bits <= 16 ? 2 : 4;
        // Two 8-bit samples are thus held in 4 bytes, and two 24-bit samples in 8.
        EXPECT_EQ(clip->heldBytes(), c.expected.size() * bytesPerSample);
        EXPECT_FALSE(clip->loopPoints().has_value());
    }
}

TEST(AudioClipWav, SkipsUnknownChunksAndOddPadding) {
    Bytes chunks;
    // RIFF chunks start at even offsets, so a pad byte follows the three bytes without being
    // counted in the chunk size. A reader that missed it would look for "fmt " one byte too early.
    test::putChunk(chunks, "LIST", {'a', 'b', 'c'}); // odd size, padded
    test::putChunk(chunks, "fmt ", test::fmtBody({1, 1, 44100, 16}));
    test::putChunk(chunks, "data", test::pcm16({100, 200, 300}));
    auto clip = AudioClip::decode(test::riff(chunks), "padded");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->sample(2, 0), 300 / 32768.0f);
}

TEST(AudioClipWav, ReadsSamplerLoopWithInclusiveEnd) {
    Bytes smpl;
    test::putChunk(smpl, "smpl", test::smplBody(2, 5));
    auto clip = AudioClip::decode(test::wav({1, 1, 44100, 16}, test::pcm16({0, 1, 2, 3, 4, 5, 6, 7}), smpl), "loop");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->loopPoints().has_value());
    EXPECT_EQ(clip->loopPoints()->start, 2);
    // The file's end 5 is the last frame played, while the clip's end is one past it: 2 to 6 is a
    // loop of four frames.
    EXPECT_EQ(clip->loopPoints()->end, 6);
}

// Frame 50 lies far outside a clip of four frames. A bad loop costs the loop and a warning, not
// the sound.
TEST(AudioClipWav, IgnoresLoopOutsideTheClip) {
    LogCapture log;
    Bytes smpl;
    test::putChunk(smpl, "smpl", test::smplBody(2, 50));
    auto clip = AudioClip::decode(test::wav({1, 1, 44100, 16}, test::pcm16({0, 1, 2, 3}), smpl), "loop");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loopPoints().has_value());
    EXPECT_TRUE(log.containsAt(LogLevel::Warning, "loop"));
}

TEST(AudioClipWav, NonFiniteFloatSamplesBecomeSilence) {
    auto clip = AudioClip::decode(test::wav({3, 1, 44100, 32}, test::float32({NAN, INFINITY, 0.5f})), "nan");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sample(0, 0), 0.0f);
    EXPECT_EQ(clip->sample(1, 0), 0.0f);
    EXPECT_EQ(clip->sample(2, 0), 0.5f);
}

// Overwrites four bytes in little-endian order. It works on its own copy, so the caller's good
// file can serve for the next case; offset + 4 must not exceed the size.
Bytes withU32At(Bytes b, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
}

TEST(AudioClipWav, RejectsMalformedFilesWithAnError) {
    const Bytes good = test::wav({1, 2, 44100, 16}, test::pcm16({1, 2, 3, 4}));
    // Offsets in `good`: fmt chunk size at 16, its body at 20, data chunk size at 40.
    Bytes noFmt, noData, shortFmt;
    test::putChunk(noFmt, "data", test::pcm16({1, 2}));
    test::putChunk(noData, "fmt ", test::fmtBody({1, 1, 44100, 16}));
    test::putChunk(shortFmt, "fmt ", Bytes(12, 0));
    test::putChunk(shortFmt, "data", test::pcm16({1, 2}));
    Bytes badAlign = good;
    badAlign[32] = 3; // block align of a 16-bit stereo frame is 4

    // The cuts follow the layout of the 52-byte good file: 12 bytes end after the RIFF header, 30
    // fall inside the fmt body, and 40 keep the "data" id but lose its size. The size 0xFFFFFFF0
    // would wrap a 32-bit sum: 44 + 0xFFFFFFF0 gives 28, which looks as if it were within the
    // file.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"junk", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"header only", Bytes(good.begin(), good.begin() + 12)},
        {"truncated in fmt", Bytes(good.begin(), good.begin() + 30)},
        {"truncated in data", Bytes(good.begin(), good.end() - 3)},
        {"truncated chunk header", Bytes(good.begin(), good.begin() + 40)},
        {"data size past the end", withU32At(good, 40, 0xFFFFFFF0u)},
        {"fmt size past the end", withU32At(good, 16, 1000)},
        {"zero channels", test::wav({1, 0, 44100, 16}, test::pcm16({1, 2}))},
        {"six channels", test::wav({1, 6, 44100, 16}, test::pcm16({1, 2, 3, 4, 5, 6}))},
        {"zero sample rate", test::wav({1, 1, 0, 16}, test::pcm16({1, 2}))},
        {"12-bit PCM", test::wav({1, 1, 44100, 12}, test::pcm16({1, 2}))},
        {"zero bits", test::wav({1, 1, 44100, 0}, test::pcm16({1, 2}))},
        {"64-bit float", test::wav({3, 1, 44100, 64}, Bytes(16, 0))},
        {"compressed format", test::wav({2, 1, 44100, 16}, test::pcm16({1, 2}))},
        {"block align mismatch", badAlign},
        {"no fmt chunk", test::riff(noFmt)},
        {"no data chunk", test::riff(noData)},
        {"short fmt chunk", test::riff(shortFmt)},
        {"empty data", test::wav({1, 1, 44100, 16}, {})},
        {"less than one frame", test::wav({1, 2, 44100, 16}, {1, 2})},
        {"short extensible fmt", test::riff([] {
             Bytes c;
             Bytes body = test::fmtBody({0xFFFE, 1, 44100, 16});
             // At 24 bytes the body stops right before the sub-format, the field that tells an
             // extensible file's real sample type.
             body.resize(24);
             test::putChunk(c, "fmt ", body);
             test::putChunk(c, "data", test::pcm16({1, 2}));
             return c;
         }())},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Fresh for each case, so the error of an earlier one can't satisfy the check.
        LogCapture log;
        EXPECT_EQ(AudioClip::decode(bytes, "broken.wav"), nullptr);
        EXPECT_TRUE(log.containsAt(LogLevel::Error, "AudioClip 'broken.wav'"));
    }
}

// Doesn't fix which lengths still decode, just that the result and the log agree: null exactly
// when an error was logged. The loop runs from no bytes up to and including the whole file.
TEST(AudioClipWav, EveryTruncationIsEitherAClipOrAnError) {
    Bytes smpl;
    test::putChunk(smpl, "smpl", test::smplBody(1, 2));
    // Four frames of 6 bytes, two channels of 3 bytes each. The sampler chunk comes last, so cuts
    // inside optional data are tried too.
    const Bytes good = test::wav({1, 2, 44100, 24}, Bytes(6 * 4, 0x7F), smpl);
    for (std::size_t n = 0; n <= good.size(); ++n) {
        LogCapture log;
        auto clip = AudioClip::decode(Bytes(good.begin(), good.begin() + n), "cut");
        EXPECT_EQ(clip == nullptr, log.containsAt(LogLevel::Error, "cut")) << n;
    }
}


// Root of the mean square of one channel; the clip must have at least one frame, or this divides
// zero by zero.
double rms(const AudioClip& clip, int channel) {
    double sum = 0;
    for (std::int64_t i = 0; i < clip.samples(); ++i) sum += clip.sample(i, channel) * clip.sample(i, channel);
    return std::sqrt(sum / static_cast<double>(clip.samples()));
}

TEST(AudioClipOgg, DecodesStereoVorbis) {
    auto clip = AudioClip::decode(readFixture("tone_440hz_left_22050.ogg"), "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // 0.25 x 22050 is 5512.5, so the count is a whole number just below, and the length is
    // compared with a tolerance.
    EXPECT_EQ(clip->samples(), 5512); // 0.25 s
    EXPECT_NEAR(clip->length(), 0.25, 0.001);
    // A half-scale sine has an RMS of 0.5 / sqrt(2); the right channel is silent.
    EXPECT_NEAR(rms(*clip, 0), 0.3536, 0.03);
    EXPECT_LT(rms(*clip, 1), 0.02);
}

TEST(AudioClipOgg, RejectsJunkAndTruncatedStreams) {
    const Bytes good = readFixture("tone_440hz_left_22050.ogg");
    ASSERT_GT(good.size(), 200u);
    Bytes corrupted = good;
    // The damage starts past the "OggS" magic, so the file still begins like an Ogg file. XOR with
    // a non-zero value changes each byte it touches.
    for (std::size_t i = 28; i < 120 && i < corrupted.size(); ++i) corrupted[i] ^= 0x5A;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"magic only", {'O', 'g', 'g', 'S'}},
        {"magic then junk", [] { Bytes b = {'O', 'g', 'g', 'S'}; b.resize(500, 0xAB); return b; }()},
        {"first page only", Bytes(good.begin(), good.begin() + 58)},
        {"headers corrupted", corrupted},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        LogCapture log;
        EXPECT_EQ(AudioClip::decode(bytes, "broken.ogg"), nullptr);
        EXPECT_TRUE(log.containsAt(LogLevel::Error, "AudioClip 'broken.ogg'"));
        LogCapture streamLog;
        // Opening as a stream must find the damage at once, not at the first read during playback.
        EXPECT_EQ(AudioClip::open(bytes, "streamed.ogg"), nullptr) << "kept as a stream";
        EXPECT_TRUE(streamLog.containsAt(LogLevel::Error, "AudioClip 'streamed.ogg'"));
    }
}

TEST(AudioClipPcm, ChecksSamplesMadeInCode) {
    LogCapture log;
    // Three samples don't fill whole stereo frames. The next lines try three channels, a zero rate
    // and no samples at all.
    EXPECT_EQ(AudioClip::fromPcm({{0.1f, 0.2f, 0.3f}, 2, 44100, {}}, "odd"), nullptr);
    EXPECT_EQ(AudioClip::fromPcm({{0.1f}, 3, 44100, {}}, "three"), nullptr);
    EXPECT_EQ(AudioClip::fromPcm({{0.1f}, 1, 0, {}}, "rate"), nullptr);
    EXPECT_EQ(AudioClip::fromPcm({{}, 1, 44100, {}}, "empty"), nullptr);
    // One error for each rejected clip, counted before the valid one is made.
    EXPECT_EQ(log.at(LogLevel::Error).size(), 4u);
    // The loop end is exclusive, so 2 is allowed in a clip of two frames and loops all of it.
    auto clip = AudioClip::fromPcm({{0.1f, 0.2f, 0.3f, 0.4f}, 2, 11025, LoopPoints{0, 2}}, "ok");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_TRUE(clip->loopPoints().has_value());
}

} // namespace
} // namespace eng
