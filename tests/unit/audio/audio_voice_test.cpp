/*
 * Plays a ramp clip through a real mixer and reads the voice's position back from the samples,
 * since a ramp's value identifies the clip frame it came from. The fixture's voice is already in
 * the mixer but stays silent until play(). Position moves only when mix() is called, so the
 * expected times are exact frame counts divided by 44100.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/mixer.h"
#include "tests/unit/audio/audio_test_clips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

struct VoiceFixture : ::testing::Test {
    Mixer mixer;
    std::shared_ptr<AudioVoice> voice = std::make_shared<AudioVoice>(test::rampClip(1000));
    // Interleaved stereo, so 2000 values hold at most 1000 frames per mix() call.
    std::vector<std::int16_t> out = std::vector<std::int16_t>(2000);

    VoiceFixture() { mixer.add(voice); }
    /// Mixes n frames and returns the first one's left value.
    std::int16_t mix(int frames) {
        mixer.mix(out.data(), frames);
        return out[0];
    }
};

TEST_F(VoiceFixture, PauseHoldsThePositionAndUnpauseCarriesOn) {
    voice->play();
    mix(100);
    voice->pause();
    EXPECT_TRUE(voice->isPaused());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(mix(50), 0); // silent while paused
    EXPECT_DOUBLE_EQ(voice->time(), 100.0 / 44100.0);
    voice->unpause();
    EXPECT_TRUE(voice->isPlaying());
    // Frame 100 holds 0.01, which mixes to 328; the 50 frames mixed during the pause used up none
    // of the clip.
    EXPECT_EQ(mix(1), test::rampValue(100));
}

TEST_F(VoiceFixture, PlayRestartsAPlayingVoiceAndStopRewinds) {
    voice->play();
    mix(300);
    voice->play();
    // Had play() carried on, this would be frame 300, which is 983.
    EXPECT_EQ(mix(1), test::rampValue(0));
    mix(99);
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0);
    EXPECT_EQ(mix(10), 0);
    voice->pause(); // pausing a stopped voice does nothing
    EXPECT_FALSE(voice->isPaused());
}

TEST_F(VoiceFixture, TimeSetsWherePlaybackStartsAndIsClamped) {
    // A position set while stopped survives the next play(), unlike the position of a voice that
    // is already playing, which play() resets.
    voice->setTime(500.0 / 44100.0);
    EXPECT_NEAR(voice->time(), 500.0 / 44100.0, 1e-12);
    voice->play();
    EXPECT_EQ(mix(1), test::rampValue(500));
    voice->setTime(200.0 / 44100.0); // seeking while playing
    EXPECT_EQ(mix(1), test::rampValue(200));
    EXPECT_NEAR(voice->time(), 201.0 / 44100.0, 1e-12);

    voice->setTime(-3.0);
    EXPECT_EQ(voice->time(), 0.0);
    // NaN needs its own handling because its comparisons are false, so an ordinary clamp can let
    // it through.
    voice->setTime(NAN);
    EXPECT_EQ(voice->time(), 0.0);
    voice->setTime(99.0);
    EXPECT_DOUBLE_EQ(voice->time(), 1000.0 / 44100.0);
    mix(1); // at the end: a one-shot stops
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(VoiceFixture, PitchChangesTheSpeed) {
    voice->setPitch(2.0f);
    voice->play();
    mix(100);
    EXPECT_NEAR(voice->time(), 200.0 / 44100.0, 1e-12);
    // At double speed output frame 10 reads clip frame 20; the index is doubled again because left
    // and right alternate.
    EXPECT_EQ(out[2 * 10], test::rampValue(20));
    voice->setPitch(0.0f);
    EXPECT_FLOAT_EQ(voice->pitch(), 0.01f);
}

TEST_F(VoiceFixture, SettingsAreClamped) {
    voice->setVolume(1.5f);
    EXPECT_EQ(voice->volume(), 1.0f);
    voice->setVolume(-1.0f);
    EXPECT_EQ(voice->volume(), 0.0f);
    voice->setVolume(NAN);
    EXPECT_EQ(voice->volume(), 0.0f);
}

TEST(AudioVoice, WithoutAClipItStaysSilentAndStopped) {
    AudioVoice voice;
    voice.play();
    EXPECT_FALSE(voice.isPlaying());
    voice.setTime(1.0);
    EXPECT_EQ(voice.time(), 0.0);

    // A new clip stops the voice and starts it over.
    auto withClip = std::make_shared<AudioVoice>(test::rampClip(100));
    withClip->setTime(50.0 / 44100.0);
    withClip->play();
    // The old position, frame 50, lies past the end of the new ten-frame clip, so it cannot be
    // kept.
    withClip->setClip(test::rampClip(10));
    EXPECT_FALSE(withClip->isPlaying());
    EXPECT_EQ(withClip->time(), 0.0);
}

} // namespace
} // namespace eng
