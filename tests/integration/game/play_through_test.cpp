// The whole game played headless by touches through the engine input, as a
// child would: menu, car choice, introduction, washing with each tool, the
// automatic wash, painting with colours, stickers and a wheel disk, the
// street and back to the menu. Asserts on what a player would see and hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/audio/audio_controller.h"
#include "game/audio/play_sound_class.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/cars_controller.h"
#include "game/flow/config_games.h"
#include "game/flow/game_main_class.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/scenes/introduction_general.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/workshop/workshop_tool_general.h"
#include "tests/support/headless_game.h"

namespace {

using game::LEVEL_TYPE;

class PlayThrough : public ::testing::Test {
protected:
    carwash::test::HeadlessGame game;
    std::vector<LEVEL_TYPE> order;
    std::vector<game::SOUND_TYPE> soundsHeard;

    void SetUp() override {
        ASSERT_TRUE(game.started());
        game::Introduction_General::prevDirtyGame = game::DIRY_GAME::none;
    }

    LEVEL_TYPE level() const {
        const game::GameMainClass* l = game::GameMainClass::instance.get();
        return l ? l->curentLevel : LEVEL_TYPE::None;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            if (level() != LEVEL_TYPE::None && (order.empty() || order.back() != level())) order.push_back(level());
            if (game::AudioController* audio = game::AudioController::Instance())
                for (game::PlaySoundClass* s : audio->List_PlaySound())
                    if (s->selfSoundType != game::SOUND_TYPE::NONE &&
                        std::find(soundsHeard.begin(), soundsHeard.end(), s->selfSoundType) == soundsHeard.end())
                        soundsHeard.push_back(s->selfSoundType);
        }
    }
    bool heard(game::SOUND_TYPE s) const { return std::find(soundsHeard.begin(), soundsHeard.end(), s) != soundsHeard.end(); }
    /// Frames until `want` runs and its cover has cleared; false after `limit` frames.
    bool until(LEVEL_TYPE want, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (level() == want && game::CameraFadeController::instance->Alpha() == 0) return true;
        }
        return false;
    }
    game::ButtonGeneral* button(const std::string& name) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        eng::Node* n = l ? l->node().find("button_" + name) : nullptr;
        return n ? n->get<game::ButtonGeneral>() : nullptr;
    }
    /// Waits until the button has slid in, then taps it.
    bool tapButton(const std::string& name, int limit = 600) {
        game::ButtonGeneral* b = button(name);
        if (!b) {
            ADD_FAILURE() << "no button " << name;
            return false;
        }
        for (int i = 0; i < limit && b->ButtonState() != game::OBJECT_STATE::show; ++i) frames(1);
        if (b->ButtonState() != game::OBJECT_STATE::show) {
            ADD_FAILURE() << name << " stays in state " << static_cast<int>(b->ButtonState());
            return false;
        }
        tapPixel(game::CameraController::instance->GuiCamera()->worldToScreen(b->node().position()).xy());
        return true;
    }
    eng::Vec2 worldPixel(eng::Vec3 p) const { return game::CameraController::instance->MainCamera()->worldToScreen(p).xy(); }
    void tapPixel(eng::Vec2 at) {
        game.input.push(eng::InputEvent::down(0, at));
        frames(3);
        game.input.push(eng::InputEvent::up(0, at));
        frames(2);
    }
    /// A finger down at `from` on the free screen (the shown tool jumps under it), moved to `to` in `steps`.
    void drag(eng::Vec3 from, eng::Vec3 to, int steps) {
        game.input.push(eng::InputEvent::down(0, worldPixel(from)));
        frames(2);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            game.input.push(eng::InputEvent::move(0, worldPixel(from + (to - from) * t)));
            frames(1);
        }
        game.input.push(eng::InputEvent::up(0, worldPixel(to)));
        frames(3);
    }
    game::Car_General* car() const { return game::Cars_Controller::instance->GetCarSelected(); }
    const game::PlaySoundClass* music() const {
        for (game::PlaySoundClass* s : game::AudioController::Instance()->List_PlaySound())
            if (s->selfAudioType == game::PlaySoundClass::AUDIO_TYPE::music) return s;
        return nullptr;
    }
};

TEST_F(PlayThrough, FromTheMenuThroughEveryLevelToTheStreetAndBackWithSound) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    const game::PlaySoundClass* firstMusic = music();
    ASSERT_NE(firstMusic, nullptr); // a cold start plays the music

    // Menu: play, next car, touch it.
    ASSERT_TRUE(tapButton("Play"));
    ASSERT_TRUE(tapButton("Right"));
    frames(120);
    const int chosen = game::ConfigGames::selectedCarID;
    EXPECT_EQ(chosen, 2);
    ASSERT_TRUE(tapButton("Right", 300)); // arrows back once the car arrived and the next one loaded
    frames(120);
    EXPECT_EQ(game::ConfigGames::selectedCarID, 3);
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.3f, 0}));
    EXPECT_TRUE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));

    // Introduction: the car gets dirty by itself and leaves.
    ASSERT_TRUE(until(LEVEL_TYPE::Introduction, 400));
    EXPECT_EQ(game::ConfigGames::PrevPlayCarID(), 3);
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    EXPECT_EQ(car()->script_Face->curFaceType, game::Car_Face::FACE_TYPE::sad);

    // Washing: each tool over the car, then Next.
    // The car stands at its place in the middle once it has arrived.
    const eng::Vec3 body = car()->node().parent()->position() + eng::Vec3{0, 0.35f, 0};
    for (const char* tool : {"Wisp", "Sprayer", "Brush"}) {
        ASSERT_TRUE(tapButton(tool)) << tool;
        frames(60);
        drag(body + eng::Vec3{-0.5f, 0, 0}, body + eng::Vec3{0.5f, -0.25f, 0}, 40);
    }
    EXPECT_TRUE(heard(game::SOUND_TYPE::washing_wisp));
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    EXPECT_TRUE(heard(game::SOUND_TYPE::autowash));

    // Painting: a colour, a stroke, a sticker, a disk, Next.
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12));
    ASSERT_TRUE(tapButton("Colour3"));
    frames(60);
    EXPECT_EQ(car()->script_Paint->paintColorID, 3);
    drag(body + eng::Vec3{-0.4f, 0, 0}, body + eng::Vec3{0.4f, 0, 0}, 30);
    ASSERT_TRUE(tapButton("Sticker"));
    ASSERT_TRUE(tapButton("Sticker2"));
    frames(60);
    tapPixel(worldPixel(body));
    ASSERT_TRUE(tapButton("Wheel"));
    ASSERT_TRUE(tapButton("Disk4"));
    frames(90);
    EXPECT_TRUE(heard(game::SOUND_TYPE::autodrying));
    ASSERT_TRUE(tapButton("Next"));

    // Street: a tap honks; back to the menu, which offers the car choice and keeps its music.
    ASSERT_TRUE(until(LEVEL_TYPE::Street, 60 * 10));
    frames(60);
    tapPixel(worldPixel({0, 0.8f, 0}));
    ASSERT_TRUE(tapButton("Back"));
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 300));
    EXPECT_EQ(music(), firstMusic);
    frames(240);
    EXPECT_EQ(button("Play")->ButtonState(), game::OBJECT_STATE::hide);
    EXPECT_EQ(button("Left")->ButtonState(), game::OBJECT_STATE::show);
    EXPECT_EQ(order, (std::vector<LEVEL_TYPE>{LEVEL_TYPE::Menu, LEVEL_TYPE::Introduction, LEVEL_TYPE::Workshop_Wash,
                                              LEVEL_TYPE::Workshop_Paint, LEVEL_TYPE::Street, LEVEL_TYPE::Menu}));
}

} // namespace
