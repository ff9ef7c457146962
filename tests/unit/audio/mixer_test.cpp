/*
 * Runs Mixer over clips with known sample values and compares its 16-bit output, mostly sample for
 * sample. A test starts voices with playing(), adds them to its own Mixer and pulls interleaved
 * stereo through mixFrames(), so output frame i has its left sample at 2 * i and its right at 2 *
 * i + 1. A clip value v is expected as v * 32768 while the sum stays under the ceiling. Voice
 * positions and the loudness gain carry over from one mix call to the next, so the order of calls
 * within a test matters.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_voice.h"
#include "tests/unit/audio/audio_test_clips.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <thread>

namespace eng {
namespace {

std::vector<std::int16_t> mixFrames(Mixer& mixer, int frames) {
    // The non-zero fill shows whether mix() writes the whole buffer: silence has to be written as
    // zeros, and a skipped sample would keep 12345.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    mixer.mix(out.data(), frames);
    return out;
}

std::shared_ptr<AudioVoice> playing(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
    auto voice = std::make_shared<AudioVoice>(std::move(clip));
    voice->setVolume(volume);
    voice->setLoop(loop);
    voice->play();
    return voice;
}

TEST(Mixer, SilenceWithoutPlayingVoices) {
    Mixer mixer;
    auto stopped = std::make_shared<AudioVoice>(test::constantClip(0.5f, 100));
    mixer.add(stopped);
    for (std::int16_t v : mixFrames(mixer, 64)) EXPECT_EQ(v, 0);
}

TEST(Mixer, SumsVoicesTimesTheirVolumesAndTheMaster) {
    Mixer mixer;
    mixer.add(playing(test::constantClip(0.5f, 1000), 0.5f)); // 0.25
    mixer.add(playing(test::constantClip(-1.0f, 1000), 0.25f)); // -0.25
    mixer.add(playing(test::constantClip(0.75f, 1000), 1.0f)); // 0.75
    auto out = mixFrames(mixer, 8);
    // The peak of 0.75 stays under the 0.85 ceiling, so no gain reduction blurs the exact value.
    for (std::int16_t v : out) EXPECT_EQ(v, 24576); // 0.75 * 32768, both channels

    mixer.setMasterVolume(0.5f);
    for (std::int16_t v : mixFrames(mixer, 8)) EXPECT_EQ(v, 12288);
    // A master volume above the range is clamped to 1 rather than ignored, which would have left
    // 0.5.
    mixer.setMasterVolume(7.0f);
    EXPECT_EQ(mixer.masterVolume(), 1.0f);
}

TEST(Mixer, LoudSumsAreTurnedDownUnderTheCeilingNeverClippedOrWrapped) {
    Mixer mixer;
    auto up1 = playing(test::constantClip(1.0f, 100000), 1.0f, true);
    auto up2 = playing(test::constantClip(1.0f, 100000), 1.0f, true);
    mixer.add(up1);
    mixer.add(up2);
    const std::int16_t ceiling = static_cast<std::int16_t>(std::lrint(0.85f * 32768)); // -1.4 dBFS
    // The very first sample is checked too, so the gain must drop at once: 2.0 becomes 0.85, or
    // 27853, with no overshoot at the start.
    for (std::int16_t v : mixFrames(mixer, 4096)) EXPECT_EQ(v, ceiling) << "a sum of 2.0 peaks at the ceiling";

    mixer.remove(up1);
    mixer.remove(up2);
    mixer.add(playing(test::constantClip(-1.0f, 100000), 1.0f, true));
    mixer.add(playing(test::constantClip(-1.0f, 100000), 1.0f, true));
    for (std::int16_t v : mixFrames(mixer, 16)) EXPECT_EQ(v, -ceiling);
}

TEST(Mixer, AfterALoudMomentTheGainComesBackSmoothlyToFull) {
    Mixer mixer;
    auto loud = playing(test::constantClip(1.0f, 100000), 1.0f, true);
    auto quiet = playing(test::constantClip(0.5f, 1000000), 1.0f, true);
    mixer.add(loud);
    mixer.add(quiet);
    // Brings the gain down before the loud voice goes: 1.0 + 0.5 = 1.5 has to fit under 0.85, a
    // gain of about 0.57. The quiet voice alone then starts near 9284 and climbs to 0.5 * 32768 =
    // 16384.
    mixFrames(mixer, 4096);
    mixer.remove(loud);
    const auto back = mixFrames(mixer, 44100); // one second
    int biggestStep = 0;
    for (std::size_t i = 2; i < back.size(); i += 2) biggestStep = std::max(biggestStep, std::abs(back[i] - back[i - 2]));
    EXPECT_LT(biggestStep, 200) << "no jump in level, so no click";
    EXPECT_LT(back.front(), 16384);
    EXPECT_EQ(back.back(), 16384) << "a quiet mix plays at full level again";
}

TEST(Mixer, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    Mixer mixer;
    auto stereo = AudioClip::fromPcm({{0.5f, -0.25f, 0.5f, -0.25f}, 2, 44100, {}}, "stereo");
    mixer.add(playing(stereo));
    mixer.add(playing(test::constantClip(0.125f, 2)));
    auto out = mixFrames(mixer, 2);
    // Left is 0.5 + 0.125 = 0.625, or 20480; right is -0.25 + 0.125 = -0.125, or -4096.
    EXPECT_EQ(out, (std::vector<std::int16_t>{20480, -4096, 20480, -4096}));
}

TEST(Mixer, ConvertsClipRateToOutputRate) {
    Mixer mixer;
    // 22050 Hz: each clip frame spans two output frames, halfway points interpolated.
    auto clip = AudioClip::fromPcm({{0.0f, 0.5f, 0.25f}, 1, 22050, {}}, "half rate");
    auto voice = playing(clip);
    mixer.add(voice);
    auto out = mixFrames(mixer, 8);
    const std::vector<std::int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12], out[14]};
    // Odd output frames are midpoints, such as (0.5 + 0.25) / 2 = 0.375, or 12288. The sixth has
    // no next clip frame to blend with, so it repeats the last value, 8192, instead of fading
    // towards zero.
    EXPECT_EQ(left, (std::vector<std::int16_t>{0, 8192, 16384, 12288, 8192, 8192, 0, 0}));
    EXPECT_FALSE(voice->isPlaying()); // 3 frames at 22050 Hz last 6 output frames
}

TEST(Mixer, OneShotStopsAtItsEndAndRewinds) {
    Mixer mixer;
    auto voice = playing(test::rampClip(10));
    mixer.add(voice);
    // Nine of the ten frames leave exactly one to play, so the voice must still count as playing
    // here and end inside the next call.
    auto out = mixFrames(mixer, 9);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(out[16], test::rampValue(8));
    out = mixFrames(mixer, 4);
    EXPECT_EQ(out[0], test::rampValue(9));
    EXPECT_EQ(out[2], 0); // nothing after the last frame
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0);
}

TEST(Mixer, LoopWrapsOverTheWholeClip) {
    Mixer mixer;
    auto voice = playing(test::rampClip(4), 1.0f, true);
    mixer.add(voice);
    auto out = mixFrames(mixer, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], test::rampValue(i % 4)) << i;
    EXPECT_TRUE(voice->isPlaying());
}

TEST(Mixer, LoopUsesTheClipsLoopPoints) {
    Mixer mixer;
    // The loop end is exclusive: after frame 4 comes frame 2, and frame 5 isn't heard while
    // looping. Frames 0 and 1 play once as an intro.
    auto voice = playing(test::rampClip(8, LoopPoints{2, 5}), 1.0f, true);
    mixer.add(voice);
    auto out = mixFrames(mixer, 10);
    const std::int64_t expected[] = {0, 1, 2, 3, 4, 2, 3, 4, 2, 3};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], test::rampValue(expected[i])) << i;

    // Without looping, the same clip plays straight through to its end.
    voice->setLoop(false);
    // The voice is still playing inside its loop, yet frame 0 is expected next, so play() restarts
    // a voice that is already playing.
    voice->play();
    out = mixFrames(mixer, 10);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[2 * i], test::rampValue(i)) << i;
    EXPECT_FALSE(voice->isPlaying());
}

TEST(Mixer, RemovedVoicesAreNotMixed) {
    Mixer mixer;
    auto voice = playing(test::constantClip(0.5f, 100));
    mixer.add(voice);
    // Adding the same voice twice keeps one entry; otherwise it would sound doubled and a single
    // remove() would leave a copy behind.
    mixer.add(voice);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.remove(voice);
    EXPECT_FALSE(mixer.contains(voice));
    for (std::int16_t v : mixFrames(mixer, 4)) EXPECT_EQ(v, 0);
    EXPECT_DOUBLE_EQ(voice->time(), 0.0); // not advanced either
}

TEST(Mixer, MixesInBlocksLongerThanItsScratchBuffer) {
    Mixer mixer;
    auto voice = playing(test::rampClip(5000));
    mixer.add(voice);
    auto out = mixFrames(mixer, 3000);
    // The last ramp value proves that the position ran on without a gap or repeat through the
    // whole call.
    EXPECT_EQ(out[2 * 2999], test::rampValue(2999));
    EXPECT_NEAR(voice->time(), 3000.0 / 44100.0, 1e-12);
}

TEST(Mixer, MainThreadControlsVoicesWhileAnotherThreadMixes) {
    Mixer mixer;
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<std::int16_t> out(512);
        while (!done.load()) {
            mixer.mix(out.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // a device pulls in bursts
        }
    });
    auto clip = test::constantClip(0.5f, 300);
    for (int i = 0; i < 300; ++i) {
        auto voice = playing(clip, 0.5f, i % 2 == 0);
        mixer.add(voice);
        voice->setTime(0.001);
        voice->pause();
        voice->unpause();
        // Every third voice loses its clip while the other thread may be mixing it, and play() is
        // then called with no clip set.
        voice->setClip(i % 3 ? clip : nullptr);
        voice->play();
        if (i % 4 == 0) mixer.remove(voice);
    }
    // The flag must be set before join(), or the mixing loop would never end.
    done = true;
    audio.join();
    // Every fourth of the 300 voices was removed, 75 in all. The other 225 still count, even those
    // that have no clip or have run out, since ending doesn't take a voice off the mixer.
    EXPECT_EQ(mixer.voiceCount(), 225u);
}

} // namespace
} // namespace eng
