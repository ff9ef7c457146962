// The running game, built as the program builds it, driven by touches through
// the engine input: the demo levels' switch order, the fade between them, the
// back button and the exit, which asks through the SDK's quit dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/audio/audio_controller.h"
#include "game/flow/game_main_class.h"
#include "game/flow/level_prefab_controller.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/object_size_getter.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layouts.h"
#include "tests/support/headless_game.h"

namespace {

using game::LEVEL_TYPE;

/// The ads facade with an interstitial that stays on screen until the test closes it.
class HeldInterstitial : public zanu::VariDar {
public:
    int shown = 0;
    bool open() const { return static_cast<bool>(closed_); }
    void InterstitialShow(zanu::DL_OnInterstitialBeforeShow onBefore, zanu::DL_OnInterstitialClosed onClosed) override {
        ++shown;
        before_ = std::move(onBefore);
        closed_ = std::move(onClosed);
        if (before_) before_(true);
    }
    void Close() {
        auto before = std::move(before_);
        auto closed = std::move(closed_);
        before_ = {};
        closed_ = {};
        if (before) before(false);
        if (closed) closed(zanu::EAdUnitStatus::_NOT_USED);
    }

private:
    zanu::DL_OnInterstitialBeforeShow before_;
    zanu::DL_OnInterstitialClosed closed_;
};

class DemoLevels : public ::testing::Test {
protected:
    carwash::test::HeadlessGame game;
    eng::FrameLoop& loop = game.loop;
    eng::Input& input = game.input;
    std::function<bool()>& quitCheck = game.quitCheck;

    /// Each frame's level and cover alpha, to check the order of a switch.
    struct FrameRecord {
        LEVEL_TYPE level;
        float cover;
        int peak; ///< the loudest sample of the frame's sound
    };
    std::vector<FrameRecord> record;

    void SetUp() override { ASSERT_TRUE(game.started()); }

    LEVEL_TYPE level() const {
        const game::GameMainClass* l = game::GameMainClass::instance.get();
        return l ? l->curentLevel : LEVEL_TYPE::None;
    }
    float cover() const {
        const game::CameraFadeController* f = game::CameraFadeController::instance.get();
        return f ? f->Alpha() : -1.0f;
    }
    /// Steps frames and pulls each frame's sound (1/60 s) from the mixer, as the sound card would.
    void frames(int n) {
        std::array<std::int16_t, 735 * eng::Mixer::kChannels> sound{};
        for (int i = 0; i < n; ++i) {
            loop.step(1.0f / 60.0f);
            eng::AudioSystem::mixer().mix(sound.data(), 735);
            int peak = 0;
            for (std::int16_t v : sound) peak = std::max(peak, std::abs(int(v)));
            record.push_back({level(), cover(), peak});
        }
    }
    /// The loudest sample of the last `n` frames.
    int peakOfLast(std::size_t n) const {
        int peak = 0;
        for (std::size_t i = record.size() - std::min(n, record.size()); i < record.size(); ++i)
            peak = std::max(peak, record[i].peak);
        return peak;
    }
    /// Puts a held interstitial in place of the SDK's ads facade.
    HeldInterstitial* holdInterstitials() {
        auto* facade = dynamic_cast<zanu::VariDar*>(zanu::VariDar::_this());
        EXPECT_NE(facade, nullptr);
        if (!facade) return nullptr;
        eng::Node& root = facade->node();
        facade->destroy();
        game.world.flushDestroys();
        auto* held = root.add<HeldInterstitial>();
        held->Publish();
        EXPECT_EQ(zanu::VariDar::_this(), held);
        return held;
    }
    /// The engine source playing the background music.
    eng::AudioSource* musicSource() {
        game::AudioController* audio = game::AudioController::Instance();
        for (eng::AudioSource* s : audio->node().getAll<eng::AudioSource>())
            if (s->loop() && s->clip()) return s;
        return nullptr;
    }
    /// The screen pixel of a button of the current level, once it is shown.
    eng::Vec2 buttonPixel(const std::string& name) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        eng::Node* node = l ? l->node().find("button_" + name) : nullptr;
        EXPECT_NE(node, nullptr) << name;
        if (!node) return {};
        EXPECT_EQ(node->get<game::ButtonGeneral>()->ButtonState(), game::OBJECT_STATE::show) << name;
        const eng::Camera* ui = game::CameraController::instance->GuiCamera();
        return ui->worldToScreen(node->position()).xy();
    }
    /// A tap on an SDK dialog's button text (anchored at its right end), `fraction` of its width in.
    void tapSdk(const eng::TextMesh& text, float fraction) {
        const eng::Vec3 p = text.node().position() - eng::Vec3{fraction * text.measureWidth(text.text), 0, 0};
        tap(zanu::Layouts::_this()->_camera()->worldToScreen(p).xy());
    }
    /// A new window size, as the runner reports it before a frame.
    void resize(int width, int height) {
        eng::Screen::setSize(width, height);
        eng::Device::instance().setScreenSize(width, height);
    }
    /// The screen pixels a button of the current level covers (left, bottom, width, height).
    eng::Rect buttonOnScreen(const std::string& name) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        eng::Node* node = l ? l->node().find("button_" + name) : nullptr;
        if (!node) return {};
        const eng::Rect r = node->get<game::objectSizeGetter>()->GetObjectRect();
        const eng::Camera* ui = game::CameraController::instance->GuiCamera();
        const eng::Vec3 a = ui->worldToScreen({r.x, r.y, 0}), b = ui->worldToScreen({r.x + r.w, r.y + r.h, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    /// Every named button is shown and whole on the screen, and the world's 4:3 middle is in view.
    void expectLayoutFits(const std::vector<std::string>& buttons, int width, int height) {
        for (const std::string& name : buttons) {
            const eng::Rect r = buttonOnScreen(name);
            EXPECT_GT(r.w, 40) << name << " at " << width << "x" << height;
            EXPECT_GE(r.x, 0) << name << " at " << width << "x" << height;
            EXPECT_GE(r.y, 0) << name << " at " << width << "x" << height;
            EXPECT_LE(r.x + r.w, float(width)) << name << " at " << width << "x" << height;
            EXPECT_LE(r.y + r.h, float(height)) << name << " at " << width << "x" << height;
        }
        const eng::Vec2 view = game::CameraController::instance->MainCamera()->viewSize();
        EXPECT_GE(view.x, 8.0f / 3.0f - 1e-3f) << width << "x" << height;
        EXPECT_GE(view.y, 2.0f - 1e-3f) << width << "x" << height;
    }
    void tap(eng::Vec2 at) {
        input.push(eng::InputEvent::down(0, at));
        frames(3);
        input.push(eng::InputEvent::up(0, at));
        frames(1);
    }
    /// Frames until another level is running (at most `limit`); the frames it took.
    int untilLevelChanges(int limit = 200) {
        const LEVEL_TYPE from = level();
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (level() != from && level() != LEVEL_TYPE::None) return i;
        }
        return -1;
    }
};

TEST_F(DemoLevels, PlayThenBackSwitchThroughTheCoveredFadeAndExitQuits) {
    frames(90);
    ASSERT_EQ(level(), LEVEL_TYPE::Menu);
    EXPECT_EQ(game::LevelPrefabController::prevLevelType, LEVEL_TYPE::None); // a cold start
    EXPECT_FLOAT_EQ(cover(), 0);                                             // faded clear

    // Play: the cover rises over 0.8 s before the street replaces the menu.
    tap(buttonPixel("Play"));
    const std::size_t switchStart = record.size();
    const int took = untilLevelChanges();
    // One frame, the 0.8 s fade (48 frames, the first in that frame), the old level
    // destroyed, one frame without a level, the new level.
    ASSERT_GE(took, 49) << "the level changed before the fade covered the view";
    EXPECT_EQ(record[record.size() - 2].level, LEVEL_TYPE::None);
    EXPECT_FLOAT_EQ(record[record.size() - 2].cover, 1);
    EXPECT_EQ(level(), LEVEL_TYPE::Street);
    EXPECT_EQ(game::LevelPrefabController::prevLevelType, LEVEL_TYPE::Menu);
    EXPECT_FLOAT_EQ(record.back().cover, 1); // the new level starts under the cover
    for (std::size_t i = switchStart + 1; i < record.size(); ++i)
        EXPECT_GE(record[i].cover, record[i - 1].cover) << "the cover fell during the fade to covered";
    frames(90);
    EXPECT_FLOAT_EQ(cover(), 0);

    // Back, and the back key at once after it: one switch, to the menu.
    tap(buttonPixel("Back"));
    input.push(eng::InputEvent::back());
    ASSERT_GT(untilLevelChanges(), 0);
    EXPECT_EQ(level(), LEVEL_TYPE::Menu);
    EXPECT_EQ(game::LevelPrefabController::prevLevelType, LEVEL_TYPE::Street);
    frames(120);
    EXPECT_EQ(level(), LEVEL_TYPE::Menu); // the second press led nowhere else

    std::vector<LEVEL_TYPE> order;
    for (const FrameRecord& r : record)
        if (r.level != LEVEL_TYPE::None && (order.empty() || order.back() != r.level)) order.push_back(r.level);
    EXPECT_EQ(order, (std::vector<LEVEL_TYPE>{LEVEL_TYPE::Menu, LEVEL_TYPE::Street, LEVEL_TYPE::Menu}));

    // Exit asks first: continue leaves the menu as it was, and the back key asks again.
    EXPECT_FALSE(quitCheck());
    game::GameMainClass* menu = game::GameMainClass::instance.get();
    tap(buttonPixel("Exit"));
    zanu::LayoutAppQuit* dialog = zanu::LayoutAppQuit::_this();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->_isShown());
    tapSdk(*dialog->mh_textButContinue, 0.3f);
    EXPECT_FALSE(dialog->_isShown());
    frames(120);
    EXPECT_FALSE(quitCheck());
    EXPECT_EQ(game::GameMainClass::instance.get(), menu); // the same menu, no switch
    EXPECT_FLOAT_EQ(cover(), 0);

    input.push(eng::InputEvent::back());
    frames(2);
    ASSERT_TRUE(dialog->_isShown());
    // Yes: the fade covers, no level follows, and the SDK's quit ends the run.
    tapSdk(*dialog->mh_textButAppQuit, 0.5f);
    for (int i = 0; i < 400 && !quitCheck(); ++i) frames(1);
    EXPECT_TRUE(quitCheck());
    EXPECT_TRUE(zanu::ZanuCenter::QuitRequested());
    EXPECT_EQ(level(), LEVEL_TYPE::Menu); // nothing else happens: no level follows
    EXPECT_FLOAT_EQ(cover(), 1);
}

TEST_F(DemoLevels, ButtonsFollowTheWindowSizeAndStayWholeAndTouchable) {
    const struct {
        int width, height;
    } sizes[] = {{1024, 768}, {800, 1280}, {2560, 1080}, {1280, 720}};
    frames(90);
    ASSERT_EQ(level(), LEVEL_TYPE::Menu);
    for (const auto& size : sizes) {
        resize(size.width, size.height);
        frames(2);
        expectLayoutFits({"Play", "Exit"}, size.width, size.height);
    }
    // A level started on a narrow screen, its buttons sliding in while the window changes.
    resize(800, 1280);
    frames(2);
    tap(buttonPixel("Play"));
    ASSERT_GT(untilLevelChanges(), 0);
    ASSERT_EQ(level(), LEVEL_TYPE::Street);
    frames(20);
    resize(1024, 768);
    frames(90);
    expectLayoutFits({"Back", "Next"}, 1024, 768);
    for (const auto& size : sizes) {
        resize(size.width, size.height);
        frames(2);
        expectLayoutFits({"Back", "Next"}, size.width, size.height);
    }
    // The moved buttons answer where they are now.
    resize(800, 1280);
    frames(2);
    tap(buttonPixel("Back"));
    ASSERT_GT(untilLevelChanges(), 0);
    EXPECT_EQ(level(), LEVEL_TYPE::Menu);
    frames(90);
    tap(buttonPixel("Exit"));
    ASSERT_TRUE(zanu::LayoutAppQuit::_this() && zanu::LayoutAppQuit::_this()->_isShown());
    tapSdk(*zanu::LayoutAppQuit::_this()->mh_textButAppQuit, 0.5f);
    for (int i = 0; i < 400 && !quitCheck(); ++i) frames(1);
    EXPECT_TRUE(quitCheck());
    resize(1280, 720);
}

TEST_F(DemoLevels, AnInterstitialMutesTheSoundAndSoundTouchAndTheBackKeyComeBackAfterIt) {
    HeldInterstitial* ad = holdInterstitials();
    ASSERT_NE(ad, nullptr);
    frames(90);
    ASSERT_EQ(level(), LEVEL_TYPE::Menu);
    game::AudioController* audio = game::AudioController::Instance();
    const auto tunes = audio->GetPlaySoundClass(game::MUSIC_TYPE::MUSIC_BACK);
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_GT(peakOfLast(30), 500) << "the menu's music is not heard";

    tap(buttonPixel("Play"));
    for (int i = 0; i < 200 && !ad->open(); ++i) frames(1);
    ASSERT_TRUE(ad->open());
    eng::AudioSource* music = musicSource();
    ASSERT_NE(music, nullptr);
    const double atAdStart = music->time();
    frames(60);
    EXPECT_EQ(peakOfLast(59), 0) << "sound is not muted during the interstitial";
    EXPECT_TRUE(music->isPlaying()) << "the music must be muted, not paused or stopped";
    EXPECT_GT(music->time(), atAdStart + 0.9);
    EXPECT_EQ(level(), LEVEL_TYPE::None);

    ad->Close();
    ASSERT_GT(untilLevelChanges(), 0);
    EXPECT_EQ(level(), LEVEL_TYPE::Street);
    frames(90);
    EXPECT_EQ(audio->GetPlaySoundClass(game::MUSIC_TYPE::MUSIC_BACK), tunes) << "the music restarted";
    EXPECT_EQ(musicSource(), music);
    EXPECT_GT(music->time(), atAdStart + 2.4) << "the music did not keep its place";
    const int musicOnly = peakOfLast(30);
    EXPECT_GT(musicOnly, 500) << "the music stayed silent after the interstitial";

    // A tap reaches the button again, and its one-shot plays, is heard and ends.
    const eng::Vec2 back = buttonPixel("Back");
    input.push(eng::InputEvent::down(0, back));
    frames(1);
    input.push(eng::InputEvent::up(0, back));
    frames(1);
    EXPECT_TRUE(audio->IsSoundPlay(game::SOUND_TYPE::button));
    frames(4);
    EXPECT_GT(peakOfLast(5), musicOnly) << "the tap's sound is not heard over the music";
    for (int i = 0; i < 40 && audio->IsSoundPlay(game::SOUND_TYPE::button); ++i) frames(1);
    EXPECT_FALSE(audio->IsSoundPlay(game::SOUND_TYPE::button)) << "the one-shot stays registered";

    // The second switch shows an interstitial too; after it the back key still reaches the level.
    for (int i = 0; i < 200 && !ad->open(); ++i) frames(1);
    ASSERT_TRUE(ad->open());
    EXPECT_EQ(ad->shown, 2);
    ad->Close();
    ASSERT_GT(untilLevelChanges(), 0);
    ASSERT_EQ(level(), LEVEL_TYPE::Menu);
    frames(90);
    input.push(eng::InputEvent::back());
    frames(2);
    ASSERT_TRUE(zanu::LayoutAppQuit::_this() && zanu::LayoutAppQuit::_this()->_isShown())
        << "the back key on the menu did not ask to quit";
    tapSdk(*zanu::LayoutAppQuit::_this()->mh_textButAppQuit, 0.5f);
    for (int i = 0; i < 400 && !quitCheck(); ++i) frames(1);
    EXPECT_TRUE(quitCheck()) << "the back key on the menu did not reach the exit";
}

} // namespace
