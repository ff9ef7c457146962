/*
 * Plays voices from a Mixer through two kinds of output device. The null device moves only when
 * advance is given a time step, which makes frame counts exact; the SDL device pulls from the
 * mixer on its own thread, so that test has to wait. Either way a voice progresses once it has
 * been added to the mixer and told to play and the device is open.
 */
#include "engine/audio/audio_voice.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/open_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"
#include "tests/unit/audio/audio_test_clips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace eng {
namespace {

TEST(NullAudioDevice, OneSecondClipEndsOnTheSixtiethFrame) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    auto voice = std::make_shared<AudioVoice>(test::constantClip(0.5f, 44100)); // 1.0 s
    mixer.add(voice);
    voice->play();
    // Each step mixes 44100 / 60 = 735 frames, so 59 steps reach 43365 and the sixtieth lands
    // exactly on 44100.
    for (int frame = 1; frame < 60; ++frame) {
        device.advance(1.0 / 60.0);
        ASSERT_TRUE(voice->isPlaying()) << "ended early, after frame " << frame;
    }
    device.advance(1.0 / 60.0);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(device.framesMixed(), 44100);
}

TEST(NullAudioDevice, AdvancesOnlyWhileOpenAndForForwardTime) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    auto voice = std::make_shared<AudioVoice>(test::constantClip(0.5f, 44100));
    mixer.add(voice);
    voice->play();
    // This half second is dropped, not saved up: the count is still zero after opening.
    device.advance(0.5); // not open yet
    EXPECT_EQ(voice->time(), 0.0);
    ASSERT_TRUE(device.open());
    device.advance(-1.0);
    // NaN must be ignored like negative time.
    device.advance(NAN);
    EXPECT_EQ(device.framesMixed(), 0);
    device.advance(0.25);
    EXPECT_NEAR(voice->time(), 0.25, 1e-9);
    device.close();
    // The voice keeps its position after the device is closed.
    device.advance(0.25);
    EXPECT_NEAR(voice->time(), 0.25, 1e-9);
}

TEST(NullAudioDevice, LoopingVoiceKeepsPlayingAcrossFrames) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    auto voice = std::make_shared<AudioVoice>(test::constantClip(0.5f, 4410)); // 0.1 s
    voice->setLoop(true);
    mixer.add(voice);
    voice->play();
    // 60 steps of 735 frames are 44100, ten times the clip's 4410.
    for (int frame = 0; frame < 60; ++frame) device.advance(1.0 / 60.0);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.0, 1e-9); // 1.0 s is ten whole loops
}

// SDL reads its driver choice from the environment when the audio subsystem starts.
struct ScopedAudioDriver {
    explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // Removes the variable instead of restoring an earlier value, so later tests see SDL's own
    // choice.
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDevice, FailsCleanlyWithoutADriverAndFallsBackToNull) {
    ScopedAudioDriver driver("no-such-driver");
    Mixer mixer;
    LogCapture log;
    SdlAudioDevice sdl(mixer);
    EXPECT_FALSE(sdl.open());
    EXPECT_FALSE(sdl.isOpen());
    EXPECT_TRUE(log.containsAt(LogLevel::Warning, "Audio:"));
    sdl.close(); // harmless when not open

    // The same bad driver is still set, so the fallback has to hand back the null device, already
    // open.
    auto device = openAudioDevice(mixer, true);
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->name(), "null");
    EXPECT_TRUE(device->isOpen());
}

TEST(SdlAudioDevice, CallbackPullsFromTheMixer) {
    ScopedAudioDriver driver("dummy"); // SDL's silent driver runs the callback thread
    Mixer mixer;
    auto voice = std::make_shared<AudioVoice>(test::constantClip(0.5f, 2205)); // 0.05 s
    mixer.add(voice);
    voice->play();
    // Declared after the mixer and so destroyed before it; the callback must not outlive the mixer
    // it reads.
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    EXPECT_STREQ(device.name(), "sdl");
    // Wait (generously) for the audio thread to play the short clip to its end.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The time limit turns a callback that does not run into a failed check below instead of a
    // hang.
    while (voice->isPlaying() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(voice->isPlaying());
    device.close();
    EXPECT_FALSE(device.isOpen());
}

} // namespace
} // namespace eng
