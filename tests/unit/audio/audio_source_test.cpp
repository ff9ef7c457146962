/*
 * Drives one source through play, natural end, deactivation and destruction, moving time by hand
 * with AudioSystem::advance and watching the mixer's voice count for the source's registration.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/pcm_data.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
std::shared_ptr<const AudioClip> silence(float seconds) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = 44100;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 44100), 0.0f);
    return AudioClip::fromPcm(std::move(pcm), "silence");
}
} // namespace

TEST(AudioSource, PlaysThroughTheNullDeviceAndLeavesTheMixerWhenDestroyed) {
    AudioSystem::open(false);
    World world;
    // Counted before the source exists, so the final check compares against this baseline instead
    // of assuming an empty mixer.
    std::size_t before = AudioSystem::mixer().voiceCount();
    Node* n = world.createNode("speaker");
    auto* source = n->add<AudioSource>();
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), before + 1);
    source->setClip(silence(0.5f));
    source->play();
    // The clip has 22050 frames and a 1/60 s step covers 735, so 29 steps reach 21315 and the 30th
    // lands exactly on the end.
    for (int i = 0; i < 29; ++i) AudioSystem::advance(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::advance(1.0 / 60);
    EXPECT_FALSE(source->isPlaying());

    source->play();
    n->setActive(false); // disabling stops it
    EXPECT_FALSE(source->isPlaying());
    source->play();      // and an inactive source does not start
    EXPECT_FALSE(source->isPlaying());
    n->destroy();
    world.flushDestroys();
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), before);
    AudioSystem::close();
}
