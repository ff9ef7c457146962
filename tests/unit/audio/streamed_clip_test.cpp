// A streamed OGG clip (kept encoded, decoded by the voice while it plays) must sound exactly as
// the same file decoded whole: over window edges, at the loop's seam and after a jump.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "tests/unit/audio/audio_fixture_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
namespace {

// A 0.25 s stereo tone at 22050 Hz: the mixer's 44100 Hz steps half a frame, so every output
// frame between two of the clip's interpolates across whatever window edge lies there.
const std::vector<std::uint8_t>& toneBytes() {
    static const std::vector<std::uint8_t> bytes = test::readFixture("tone_440hz_left_22050.ogg");
    return bytes;
}

/// What a looping voice of `clip` mixes over `frames` output frames, mixed in uneven pieces,
/// after `start` (seconds) is set and, half-way, a jump to `jumpTo` (seconds; negative: none).
std::vector<std::int16_t> playLooping(std::shared_ptr<const AudioClip> clip, int frames, double start, double jumpTo) {
    Mixer mixer;
    auto voice = std::make_shared<AudioVoice>(std::move(clip));
    mixer.add(voice);
    voice->setLoop(true);
    voice->setTime(start);
    voice->play();
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    int done = 0;
    for (int piece = 1; done < frames; piece = piece * 7 % 1000 + 1) {
        if (jumpTo >= 0 && done >= frames / 2) {
            voice->setTime(jumpTo);
            jumpTo = -1;
        }
        const int n = std::min(piece, frames - done);
        mixer.mix(out.data() + static_cast<std::size_t>(done) * 2, n);
        done += n;
    }
    return out;
}

TEST(StreamedClip, KeepsOnlyItsBytesAndTellsTheWholeDecodesLayout) {
    auto whole = AudioClip::decode(toneBytes(), "tone");
    auto streamed = AudioClip::open(toneBytes(), "tone");
    ASSERT_TRUE(whole && streamed);
    EXPECT_TRUE(streamed->isStreamed());
    EXPECT_FALSE(whole->isStreamed());
    EXPECT_EQ(streamed->heldBytes(), toneBytes().size());
    EXPECT_EQ(streamed->channels(), whole->channels());
    EXPECT_EQ(streamed->frequency(), whole->frequency());
    EXPECT_EQ(streamed->samples(), whole->samples());
}

TEST(StreamedClip, LoopsSampleForSampleAsTheWholeDecode) {
    auto whole = AudioClip::decode(toneBytes(), "tone");
    auto streamed = AudioClip::open(toneBytes(), "tone");
    ASSERT_TRUE(whole && streamed);
    const int loopFrames = static_cast<int>(whole->samples() * 2); // output frames a loop lasts
    struct Case {
        const char* label;
        double start, jumpTo;
    };
    const Case cases[] = {
        {"from the start, three loops", 0.0, -1},
        {"from the middle", 0.13, -1},
        {"a jump back", 0.2, 0.01},
        {"a jump to just before the seam", 0.0, 0.2499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto expected = playLooping(whole, loopFrames * 3 + 333, c.start, c.jumpTo);
        const auto got = playLooping(streamed, loopFrames * 3 + 333, c.start, c.jumpTo);
        ASSERT_EQ(got.size(), expected.size());
        std::size_t firstDifference = got.size();
        for (std::size_t i = 0; i < got.size() && firstDifference == got.size(); ++i)
            if (got[i] != expected[i]) firstDifference = i;
        EXPECT_EQ(firstDifference, got.size()) << "output frame " << firstDifference / 2 << " of a "
                                               << loopFrames << "-frame loop";
        std::int64_t loud = 0;
        for (std::int16_t v : got) loud += v != 0;
        EXPECT_GT(loud, static_cast<std::int64_t>(got.size()) / 4) << "the tone plays";
    }
}

} // namespace
} // namespace eng
