/*
 * Plays sounds and music through an AudioController on a backend whose clips have only a name and
 * a length, and steps the world in frames of 1/60 s. The tests follow the instances the controller
 * returns: how many are registered, how loud they are and when they leave. Clip ends, fades and
 * delays are therefore counted in frames, such as 30 for half a second. The last test is separate
 * and loads real packaged clips through the engine's backend.
 */
#include "game/audio/audio_clip_collector.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_backend.h"
#include "game/audio/timed_sound_backend.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// Each test gets a fresh controller and a backend that knows three clips. The lengths matter: the
// button ends within a few frames, while the tests keep the car sound going by looping it.
class AudioTest : public GameTest {
protected:
    TimedSoundBackend backend;
    AudioController* audio = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        backend.addClip("Sounds/Effects/button", 0.2f);
        backend.addClip("Sounds/Effects/Cars/Car_Move", 1.0f);
        backend.addClip("Sounds/Music/0", 30.0f);
        // The current backend is global and must be set before the controller starts. TearDown
        // clears it while this fixture's backend still exists, so no pointer to a destroyed one
        // remains.
        SoundBackend::setCurrent(&backend);
        eng::Node* n = world.createNode("Audio");
        n->add<AudioClipCollector>()->isCollectLoadingSound = true;
        audio = n->add<AudioController>();
        audio->Init();
    }
    void TearDown() override { SoundBackend::setCurrent(nullptr); }
    float volume(PlaySoundClass* p) { return p->audioSource->volume(); }
};

TEST_F(AudioTest, OnceReusesThePlayingInstanceWhilePlainPlayOverlaps) {
    PlaySoundClass* engine = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0, 0, 7);
    PlaySoundClass* click = audio->PlaySoundOnce(SOUND_TYPE::button);
    ASSERT_NE(click, nullptr);
    EXPECT_NE(click, engine); // another type's instance is no match
    EXPECT_EQ(audio->PlaySoundOnce(SOUND_TYPE::button, false, 0, 5), click); // any instance id of the type is
    audio->StopSound(SOUND_TYPE::car_move, 0);
    // Twenty frames are a third of a second, longer than the 0.2 s button clip. The first click is
    // over, so the counts below start from zero.
    frames(20);
    audio->PlaySoundOnce(SOUND_TYPE::button);
    audio->PlaySoundOnce(SOUND_TYPE::button);
    EXPECT_EQ(audio->GetPlaySoundClass(SOUND_TYPE::button).size(), 1u);
    // The two calls before this left one shared instance. Plain play adds a new one each time,
    // which makes three.
    audio->PlaySound(SOUND_TYPE::button);
    audio->PlaySound(SOUND_TYPE::button);
    EXPECT_EQ(audio->GetPlaySoundClass(SOUND_TYPE::button).size(), 3u);
    frames(20); // the 0.2 s clips end and leave the registry
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::button));
    EXPECT_EQ(backend.loads(), 2); // each type loaded once (car_move, button), then cached
}

TEST_F(AudioTest, StopFadesALoopOverRealTimeThenRemovesIt) {
    PlaySoundClass* p = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0);
    frames(2);
    world.time().timeScale = 0; // the fade runs on real time
    audio->StopSound(SOUND_TYPE::car_move, 0.5f);
    // Fifteen frames are 0.25 s, half of the 0.5 s fade, so the volume is about 0.5 and the loop
    // is still registered. The next 16 bring the total to 31, one more than the fade needs.
    frames(15);
    EXPECT_NEAR(volume(p), 0.5f, 0.02f);
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::car_move));
    frames(16);
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::car_move));
}

TEST_F(AudioTest, SoundSwitchOffPlaysSilentlyUntilPauseOff) {
    audio->_isPlaySfx = false;
    // With the switch off the loop is still created and registered, only at volume 0. That is what
    // lets it become audible later without being played again.
    PlaySoundClass* p = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0);
    frames();
    EXPECT_FLOAT_EQ(volume(p), 0);
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::car_move));
    audio->_isPlaySfx = true;
    audio->SetPauseOff();
    EXPECT_FLOAT_EQ(volume(p), 1);
    audio->SetPauseOn();
    EXPECT_FLOAT_EQ(volume(p), 0);
}

// After an ad (SetPauseOn, then SetPauseOff) each kind sounds again only if its switch is on.
TEST_F(AudioTest, PauseOffRestoresEachKindByItsSwitch) {
    PlaySoundClass* effect = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0);
    PlaySoundClass* music = audio->PlayMusic(MUSIC_TYPE::MUSIC_BACK, 0);
    frames(2);
    // All four switch combinations run on the same two instances, so each row starts from the
    // volumes the row before left. The third row must bring back music that the second had kept
    // silent.
    const struct {
        bool music, sfx;
    } table[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& row : table) {
        audio->_isPlayMusic = row.music;
        audio->_isPlaySfx = row.sfx;
        audio->SetPauseOn();
        EXPECT_FLOAT_EQ(volume(music), 0);
        EXPECT_FLOAT_EQ(volume(effect), 0);
        audio->SetPauseOff();
        EXPECT_FLOAT_EQ(volume(music), row.music ? 1.0f : 0.0f) << row.music << row.sfx;
        EXPECT_FLOAT_EQ(volume(effect), row.sfx ? 1.0f : 0.0f) << row.music << row.sfx;
    }
}

TEST_F(AudioTest, VolumeFactorByInstanceIdTouchesOnlyThatInstance) {
    PlaySoundClass* a = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0, 0, 1);
    PlaySoundClass* b = audio->PlaySoundLoop(SOUND_TYPE::car_move, 0, 0, 2);
    frames();
    // The factor has a name of its own and is kept apart from the fade. The last argument picks
    // the instance by the id given when it was played.
    audio->SetSoundVolume(SOUND_TYPE::car_move, "car", 0.5f, 1);
    EXPECT_FLOAT_EQ(volume(a), 0.5f);
    EXPECT_FLOAT_EQ(volume(b), 1);
    audio->StopSound(SOUND_TYPE::car_move, 1.0f, 1);
    // Thirty frames are half of the 1 s fade, and the factors multiply: 0.5 for "car" times 0.5
    // for the fade gives 0.25.
    frames(30);
    EXPECT_NEAR(volume(a), 0.25f, 0.02f); // half faded, still halved
}

TEST_F(AudioTest, StopAllSoundsSparesMusic) {
    PlaySoundClass* music = audio->PlayMusic(MUSIC_TYPE::MUSIC_BACK, 0);
    audio->PlaySoundLoop(SOUND_TYPE::car_move, 0);
    audio->PlaySound(SOUND_TYPE::button);
    frames();
    // ALL covers only the sound types here; music has its own enum and must come through with its
    // volume unchanged.
    audio->StopSound(SOUND_TYPE::ALL, 0);
    frames();
    EXPECT_TRUE(audio->GetPlaySoundClass(SOUND_TYPE::ALL).empty());
    ASSERT_EQ(audio->GetPlaySoundClass(MUSIC_TYPE::MUSIC_BACK).size(), 1u);
    EXPECT_FLOAT_EQ(volume(music), 1);
}

TEST_F(AudioTest, MusicOnceKeepsOneInstanceAndFadesItInAgain) {
    PlaySoundClass* m = audio->PlayMusicOnce(MUSIC_TYPE::MUSIC_BACK);
    frames(24); // halfway through the 0.8 s fade
    const float mid = m->dictVolumeKoeff["fade"];
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.7f);
    // Asking again returns the same instance and must not start its fade from zero, so the factor
    // one frame later may not be below mid.
    EXPECT_EQ(audio->PlayMusicOnce(MUSIC_TYPE::MUSIC_BACK), m);
    frames();
    EXPECT_GE(m->dictVolumeKoeff["fade"], mid); // from where it stood
    EXPECT_EQ(audio->GetPlaySoundClass(MUSIC_TYPE::ALL).size(), 1u);
    audio->PlayMusic(MUSIC_TYPE::MUSIC_BACK);
    EXPECT_EQ(audio->GetPlaySoundClass(MUSIC_TYPE::ALL).size(), 2u);
}

TEST_F(AudioTest, NothingPlaysForNoneOrALockedController) {
    // Checked before the lock is set, so the null result comes from the type alone. Callers have
    // to expect null from the play methods.
    EXPECT_EQ(audio->PlaySound(SOUND_TYPE::NONE), nullptr);
    audio->isAudioControllerLock = true;
    EXPECT_EQ(audio->PlaySound(SOUND_TYPE::button), nullptr);
    EXPECT_EQ(audio->PlayMusic(MUSIC_TYPE::MUSIC_BACK), nullptr);
}

TEST_F(AudioTest, MissingClipEndsAOneShotAtOnce) {
    // Neither beep nor autowash has a clip in SetUp. A one-shot without a clip has nothing to wait
    // for and leaves by itself, whereas a loop has no natural end and stays registered until it is
    // stopped.
    audio->PlaySound(SOUND_TYPE::beep);
    frames(2);
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::beep));
    // A silent loop still stops when asked.
    audio->PlaySoundLoop(SOUND_TYPE::autowash, 0);
    frames(2);
    EXPECT_TRUE(audio->IsSoundPlay(SOUND_TYPE::autowash));
    audio->StopSound(SOUND_TYPE::autowash, 0);
    frames();
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::autowash));
}

// The delay runs on game time: at half speed a 0.5 s delay lasts a real second.
TEST_F(AudioTest, DelayedSoundStartsAfterItsDelayOfGameTime) {
    for (const float timeScale : {1.0f, 0.5f}) {
        world.time().timeScale = timeScale;
        // The 0.5 s delay takes 30 frames at full speed and 60 at half speed. The check one frame
        // earlier must find silence, and two frames later the clip must be playing.
        const int frames60 = static_cast<int>(30 / timeScale);
        PlaySoundClass* p = audio->PlaySound(SOUND_TYPE::button, 0.5f);
        frames(frames60 - 1);
        EXPECT_FALSE(p->audioSource->isPlaying()) << timeScale;
        frames(2);
        EXPECT_TRUE(p->audioSource->isPlaying()) << timeScale;
        // Lets the 0.2 s clip run out before the next time scale is tried.
        frames(30);
    }
}

} // namespace
} // namespace game::test

#include <cstdlib>

#include "engine/app/resource_loaders.h"
#include "engine/platform/resources.h"
#include "game/audio/engine_sound_backend.h"

namespace game::test {
namespace {

TEST(EngineSoundBackendTest, LoadsPackagedClipsAndRefusesMissingOnes) {
    const char* root = std::getenv("CARWASH_ASSETS");
    // The test fails, rather than being skipped, when the variable is unset. Stopping here also
    // keeps a null pointer from reaching the Resources constructor.
    ASSERT_NE(root, nullptr);
    eng::Resources resources(root);
    eng::registerResourceLoaders(resources);
    EngineSoundBackend backend(resources);
    auto clip = backend.loadClip("Sounds/Effects/button");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0);
    EXPECT_NE(backend.loadClip("Sounds/Music/0"), nullptr);
    // A folder path and an unknown name both give null, so a failed load is reported by the
    // result.
    EXPECT_EQ(backend.loadClip("Sounds/Effects/"), nullptr);
    EXPECT_EQ(backend.loadClip("Sounds/Effects/nothing_here"), nullptr);
}

} // namespace
} // namespace game::test
