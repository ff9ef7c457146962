// The whole game played headless by touches through the engine input, as a
// child would: menu, car choice, introduction, washing with each tool, the
// automatic wash, painting with colours, stickers and a wheel disk, the
// street and back to the menu. Asserts on what a player would see and hear: the
// drawing calls (recorded), the canvas the real desktop drawing plug-in paints,
// the car-selection level and the menu's settings and exit over the SDK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/audio/audio_controller.h"
#include "game/audio/play_sound_class.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "engine/core/log.h"
#include "game/cars/cars_controller.h"
#include "game/cars/cars_textures.h"
#include "game/flow/config_games.h"
#include "game/flow/game_main_class.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/scenes/introduction_general.h"
#include "game/scenes/introduction_road_cars.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/button_general_animation.h"
#include "game/toolkit/camera_controller.h"
#include "game/workshop/workshop_popup_fade.h"
#include "game/toolkit/useful_features.h"
#include "game/toolkit/object_position.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/hint_hand.h"
#include "game/toolkit/pulse_scale.h"
#include "game/draw/c_draw.h"
#include "engine/render/sprite_renderer.h"
#include "game/cars/car_whell.h"
#include "game/draw/draw_platform.h"
#include "game/draw/i_draw_client.h"
#include "game/input/touch_object.h"
#include "game/parallax/paralax_controller.h"
#include "game/scenes/introduction_dirty_main.h"
#include "game/scenes/street_general.h"
#include "game/workshop/workshop_action_washing.h"
#include "game/workshop/workshop_general.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_general.h"
#include "game/workshop/workshop_tool_paint_brush.h"
#include "game/workshop/workshop_tool_sprayer.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_center.h"
#include "sdk/net/t_rate.h"
#include "engine/core/log.h"
#include "game/menu/button_sound.h"
#include "sdk/ui/button_setting_switch.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/frame_settings.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layout_rate_app.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/layouts.h"
#include "tests/support/headless_game.h"
#include "engine/platform/device_objects.h"
#include "engine/render/texture.h"
#include "engine/render/image_codec.h"
#include "engine/platform/resources.h"
#include "plugins/draw/desktop_draw_plugin.h"
#include "plugins/draw/paint_surface.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/kept_cars.h"
#include "game/flow/grown_up_gate.h"
#include "game/menu/menu_car_controller.h"
#include "game/photos/menu_album.h"
#include "game/photos/photo_album.h"
#include "game/photos/photo_shot.h"
#include "game/photos/street_photo_button.h"
#include "tests/unit/platform/temp_folder.h"

namespace {

using game::LEVEL_TYPE;

/// A drawing client that keeps the calls it gets, by plug-in method name (tools with their number).
class RecordingDrawClient : public game::IDrawClient {
public:
    // The calls go into the caller's vector through a reference, so that vector has to outlive the
    // client. The fixture keeps it as a member and takes the client out in TearDown.
    explicit RecordingDrawClient(std::vector<std::string>& calls) : calls_(calls) {}
    void ReleaseSelf() override { add("release"); }
    void InitIndexScreen(float) override { add("init"); }
    void InitBody(int, int, int, int, const std::string&, const std::string&, int) override { add("initBody"); }
    void InitWheel(int, int, int, int, const std::string&, int) override { add("initWheel"); }
    void SetBodyPosition(int, int) override { add("setBodyPosition"); }
    void SetWheelPosition(int, int, int) override { add("setWheelPosition"); }
    // The four texts are dropped, here as in the other calls. The log holds names and order alone,
    // so a wrong path or position would not show in it.
    void SetWashingMode(const std::string&, const std::string&, const std::string&, const std::string&) override {
        add("setWashingMode");
    }
    void SetAutoWashingMode(const std::string&) override { add("setAutoWashingMode"); }
    void SetPaintingMode(const std::string&, eng::Color) override { add("setPaintingMode"); }
    // Leaves no entry, so the expected lists have no name for it. It does not end a run of repeats
    // either: DrawWater, SetWater, DrawWater is kept as a single "drawWater".
    void SetWater(const std::string&) override {}
    void SetSticker(const std::string&) override { add("setSticker"); }
    // The number is part of the text, so a change from tool 0 to tool 2 gives two entries,
    // "setTool 0" and "setTool 2", where a bare name would be folded into one.
    void SetTool(int tool) override { add("setTool " + std::to_string(tool)); }
    void SetColor(eng::Color) override { add("setColor"); }
    void SetStrokeWidth(float) override { add("setStrokeWidth"); }
    void DrawWater(float, float) override { add("drawWater"); }
    void TouchDown(float, float) override { add("touchDown"); }
    void TouchDragg(float, float) override { add("touchDragg"); }
    void TouchUp(float, float) override { add("touchUp"); }

private:
    /// Repeats of one call in a row are kept once.
    void add(const std::string& call) {
        // The new call is compared with the last entry alone. A drag of 40 moves becomes
        // touchDown, touchDragg, touchUp, and the next drag adds the same three again because
        // touchUp stands between them. A count of an entry is thus a count of runs, not of calls.
        if (calls_.empty() || calls_.back() != call) calls_.push_back(call);
    }
    std::vector<std::string>& calls_;
};

// Runs one headless game and watches it from outside. Tests step time through frames(), which
// after each frame notes the level and the sounds in the play list; the taps, drags and waits
// below are built on it. Stepping game.frames() directly would leave gaps in both records.
class PlayThrough : public ::testing::Test {
protected:
    // Google Test builds a new fixture, and so a new game, for each test. Statics such as
    // prevDirtyGame and ConfigGames::selectedCarID stay for the whole process, which is why SetUp
    // and some tests set them by hand.
    carwash::test::HeadlessGame game;
    // Levels in the order they ran, without the None between two levels and without repeats. A
    // level that is loaded again straight after itself adds no second entry.
    std::vector<LEVEL_TYPE> order;
    // Each sound type once, in the order first seen. Tests clear it to ask about what follows;
    // without that, a sound from an earlier level would still count as heard.
    std::vector<game::SOUND_TYPE> soundsHeard;

    // Filled by the RecordingDrawClient that SetUp installs. The client holds a reference to this
    // vector.
    std::vector<std::string> drawCalls;

    // The previous introduction is reset because it is a static that an earlier test may have
    // changed, and it decides which road comes next. The recording client goes in before the first
    // frame, so the drawing calls of the game's levels reach it from the start.
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game::Introduction_General::prevDirtyGame = game::DIRY_GAME::none;
        game::DrawPlatform::SetClient(std::make_unique<RecordingDrawClient>(drawCalls));
    }
    // Members are destroyed in reverse order, so drawCalls goes before game. The client writes to
    // drawCalls and is therefore removed here, while the vector still exists.
    void TearDown() override { game::DrawPlatform::SetClient(nullptr); }

    // Gives None while no level object exists, which happens for a moment in a switch, after the
    // old level is destroyed and before the new one is made. Callers need no null check of their
    // own.
    LEVEL_TYPE level() const {
        const game::GameMainClass* l = game::GameMainClass::instance.get();
        return l ? l->curentLevel : LEVEL_TYPE::None;
    }
    void frames(int n) {
        // Steps one frame at a time, so that a level or sound lasting a few frames is still noted.
        // A sound that enters and leaves the play list within one frame is not seen.
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            // None is skipped, so the gap between two levels does not make the following level
            // look new. Menu, None, Menu stays one entry; Menu, None, Street gives two.
            if (level() != LEVEL_TYPE::None && (order.empty() || order.back() != level())) order.push_back(level());
            if (game::AudioController* audio = game::AudioController::Instance())
                for (game::PlaySoundClass* s : audio->List_PlaySound())
                    if (s->selfSoundType != game::SOUND_TYPE::NONE &&
                        std::find(soundsHeard.begin(), soundsHeard.end(), s->selfSoundType) == soundsHeard.end())
                        soundsHeard.push_back(s->selfSoundType);
        }
    }
    // Stays true from the first frame that had the sound in the play list until soundsHeard is
    // cleared, whether or not it still plays. A false answer right after a clear means it was not
    // seen since.
    bool heard(game::SOUND_TYPE s) const { return std::find(soundsHeard.begin(), soundsHeard.end(), s) != soundsHeard.end(); }
    /// Frames until `want` runs and its cover has cleared; false after `limit` frames.
    bool until(LEVEL_TYPE want, int limit) {
        // Steps before it looks, so even a level that is already running costs one frame. The
        // limits are in frames of 1/60 s: 200 is a little over three seconds, 60 * 60 is a minute.
        for (int i = 0; i < limit; ++i) {
            frames(1);
            // The level is compared first, so the cover counts only once the wanted level runs.
            // Zero is compared exactly: a cover that has nearly cleared keeps the wait going, and
            // the caller starts with a fully clear view.
            if (level() == want && game::CameraFadeController::instance->Alpha() == 0) return true;
        }
        return false;
    }
    // The name is looked up with "button_" before it, so "Play" finds the node "button_Play". The
    // search starts at the running level each time and so follows a switch. The result is null
    // between levels and where the level has no such button.
    game::ButtonGeneral* button(const std::string& name) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        eng::Node* n = l ? l->node().find("button_" + name) : nullptr;
        return n ? n->get<game::ButtonGeneral>() : nullptr;
    }
    /// Waits until the button has slid in, then taps it.
    bool tapButton(const std::string& name, int limit = 600) {
        // Returns true once the tap has been sent, which does not yet mean the button acted on it;
        // the tests check the effect themselves. A failure is recorded here with its cause, and
        // the caller's ASSERT_TRUE then ends the test.
        game::ButtonGeneral* b = button(name);
        if (!b) {
            ADD_FAILURE() << "no button " << name;
            return false;
        }
        // A button that is still sliding in is not tapped, since its place changes and the tap
        // would miss it. The default limit of 600 frames is ten seconds; painting passes 60 * 12
        // because its tools wait for the dryer.
        for (int i = 0; i < limit && b->ButtonState() != game::OBJECT_STATE::show; ++i) frames(1);
        // The loop ends on success and on running out of frames alike, so the state is asked once
        // more to tell the two apart.
        if (b->ButtonState() != game::OBJECT_STATE::show) {
            ADD_FAILURE() << name << " stays in state " << static_cast<int>(b->ButtonState());
            return false;
        }
        // The position is read after the wait, when the button has come to rest. Buttons are
        // placed for the GUI camera, so its mapping is used here and not that of worldPixel.
        tapPixel(game::CameraController::instance->GuiCamera()->worldToScreen(b->node().position()).xy());
        return true;
    }
    // For things in the scene, such as the car, the tools and the free screen, which the main
    // camera shows. A button's position put through this would give a pixel of the wrong camera.
    eng::Vec2 worldPixel(eng::Vec3 p) const { return game::CameraController::instance->MainCamera()->worldToScreen(p).xy(); }
    // The finger rests for three frames, so the press is handled as a state of its own before the
    // release comes. The two frames after the release let its effect happen before the caller
    // looks. A tap takes five frames in all.
    void tapPixel(eng::Vec2 at) {
        game.input.push(eng::InputEvent::down(0, at));
        frames(3);
        game.input.push(eng::InputEvent::up(0, at));
        frames(2);
    }
    /// A finger down at `from` on the free screen (the shown tool jumps under it), moved to `to` in `steps`.
    void drag(eng::Vec3 from, eng::Vec3 to, int steps) {
        // Two frames pass before the first move, which gives the shown tool time to come under the
        // finger. Moves sent at once would be partly spent on bringing the tool.
        game.input.push(eng::InputEvent::down(0, worldPixel(from)));
        frames(2);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1 / steps to exactly 1, so the last move lands on `to`. A drag one unit
            // long in 40 steps moves 0.025 units a frame. With zero steps the loop is skipped and
            // the finger goes up at `to` without a move.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            game.input.push(eng::InputEvent::move(0, worldPixel(from + (to - from) * t)));
            frames(1);
        }
        game.input.push(eng::InputEvent::up(0, worldPixel(to)));
        frames(3);
    }
    // Asked from the controller at each call, because a level can put a new object in place of the
    // car. A pointer kept across a switch could belong to the old one.
    game::Car_General* car() const { return game::Cars_Controller::instance->GetCarSelected(); }
    // The first entry of the play list that is music, or null when there is none. The tests
    // compare the pointer from two moments: the same object means the music went on without a
    // restart.
    const game::PlaySoundClass* music() const {
        for (game::PlaySoundClass* s : game::AudioController::Instance()->List_PlaySound())
            if (s->selfAudioType == game::PlaySoundClass::AUDIO_TYPE::music) return s;
        return nullptr;
    }
};

TEST_F(PlayThrough, FromTheMenuThroughEveryLevelToTheStreetAndBackWithSound) {
    // The menu has to be clear of its cover before the first tap. Two hundred frames leave room
    // for the start and the fade.
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    const game::PlaySoundClass* firstMusic = music();
    ASSERT_NE(firstMusic, nullptr); // a cold start plays the music

    // Menu: play, next car, touch it.
    ASSERT_TRUE(tapButton("Play"));
    // The choice starts at car 1, so one press of Right gives 2 and the next gives 3. The 120
    // frames after each press let the new car drive in.
    ASSERT_TRUE(tapButton("Right"));
    frames(120);
    const int chosen = game::ConfigGames::selectedCarID;
    EXPECT_EQ(chosen, 2);
    ASSERT_TRUE(tapButton("Right", 300)); // arrows back once the car arrived and the next one loaded
    frames(120);
    EXPECT_EQ(game::ConfigGames::selectedCarID, 3);
    // The node's position is at the car's foot; 0.3 above it the tap falls on the body.
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.3f, 0}));
    // Either sound will do, since which of the two a car makes depends on the car. A tap on the
    // standing car also starts the next level, which the wait below relies on.
    EXPECT_TRUE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));

    // Introduction: the car gets dirty by itself and leaves.
    ASSERT_TRUE(until(LEVEL_TYPE::Introduction, 400));
    // The car that was touched is stored as the one last played, which the menu reads at its next
    // start.
    EXPECT_EQ(game::ConfigGames::PrevPlayCarID(), 3);
    // A minute of frames is the limit because this level ends by itself: nothing is tapped, and
    // the car has to become fully dirty and drive off first.
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    EXPECT_EQ(car()->script_Face->curFaceType, game::Car_Face::FACE_TYPE::sad);

    // Washing: each tool over the car, then Next.
    // The car stands at its place in the middle once it has arrived.
    const eng::Vec3 body = car()->node().parent()->position() + eng::Vec3{0, 0.35f, 0};
    // This order is what gives "setTool 0", "setTool 2", "setTool 1" in the expected calls.
    // Another order of the tools would change that list.
    for (const char* tool : {"Wisp", "Sprayer", "Brush"}) {
        ASSERT_TRUE(tapButton(tool)) << tool;
        frames(60);
        // The stroke runs from the left at mid height to the right a quarter unit lower, across
        // the body and towards the wheels, so that the different tools have something under them.
        drag(body + eng::Vec3{-0.5f, 0, 0}, body + eng::Vec3{0.5f, -0.25f, 0}, 40);
    }
    EXPECT_TRUE(heard(game::SOUND_TYPE::washing_sprayer)) << "the sprayer has a sound of its own";
    ASSERT_TRUE(tapButton("Next"));
    // Next starts the automatic wash, which alone takes about five seconds, and then the car has
    // to leave. The limit is twenty seconds.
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
    // Checked late, yet it holds for the start of the level: the list has not been cleared since,
    // so the dryer's sound is still in it.
    EXPECT_TRUE(heard(game::SOUND_TYPE::autodrying));
    ASSERT_TRUE(tapButton("Next"));
    // Two frames are enough only if the cheer starts with the press. Waiting for the next level
    // would also accept a cheer that came with the switch.
    frames(2);
    EXPECT_TRUE(heard(game::SOUND_TYPE::cheer)) << "the painted car leaves with a cheer";

    // Street: a tap honks; back to the menu, which offers the car choice and keeps its music.
    ASSERT_TRUE(until(LEVEL_TYPE::Street, 60 * 10));
    frames(60);
    tapPixel(worldPixel({0, 0.8f, 0}));
    ASSERT_TRUE(tapButton("Back"));
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 300));
    // The same object after five switches: the music has played on through the levels and was not
    // started anew by the second menu.
    EXPECT_EQ(music(), firstMusic);
    // Four seconds for the buttons and the car to come in. After a return the menu offers the
    // arrows, so Left is shown and Play hidden, the reverse of a cold start.
    frames(240);
    EXPECT_EQ(button("Play")->ButtonState(), game::OBJECT_STATE::hide);
    EXPECT_EQ(button("Left")->ButtonState(), game::OBJECT_STATE::show);
    EXPECT_EQ(order, (std::vector<LEVEL_TYPE>{LEVEL_TYPE::Menu, LEVEL_TYPE::Introduction, LEVEL_TYPE::Workshop_Wash,
                                              LEVEL_TYPE::Workshop_Paint, LEVEL_TYPE::Street, LEVEL_TYPE::Menu}));

    // The drawing client's calls over the game, in order (repeats in a row counted once): the
    // set-up in the introduction, washing with the three tools and the automatic wash, the dryer,
    // painting; the return to the menu replaces the plug-in object (a cold start has no cars to release).
    const std::vector<std::string> expected = {
        "init", "initBody", "initWheel", "setWashingMode", "setStrokeWidth",
        "setBodyPosition", "setWheelPosition",
        "setTool 0", "touchDown", "touchDragg", "touchUp",
        "setTool 2", "touchDown", "touchDragg", "touchUp",
        "setTool 1", "touchDown", "touchDragg", "touchUp",
        "setAutoWashingMode", "drawWater",
        "setBodyPosition", "setWheelPosition", "drawWater",
        "setPaintingMode", "setColor", "setSticker",
        "setTool 3", "setColor", "touchDown", "touchDragg", "touchUp",
        "setTool 4", "setSticker", "touchDown", "touchDragg", "touchUp",
        "release"};
    // The whole list is compared, so an additional call, a missing one or a changed order fails
    // alike. How often a call came in a row does not matter, because the client folds repeats.
    EXPECT_EQ(drawCalls, expected);
}

/// A level reached straight from the menu once the first car has been loaded.
class LevelCases : public PlayThrough {
protected:
    // Reaches the level through the level's own loading call and so with the usual fade, but
    // without the levels that normally come before. What those would have done, such as the
    // introduction's dirt over time, has not happened.
    void goTo(LEVEL_TYPE want) {
        ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
        frames(120); // the first car has loaded and arrived
        game::GameMainClass::instance->OnSceneLoad(want);
        ASSERT_TRUE(until(want, 400));
    }
    // The cast gives null when the running level is not a workshop, and also when there is no
    // level.
    game::Workshop_General* workshop() const {
        return dynamic_cast<game::Workshop_General*>(game::GameMainClass::instance.get());
    }
    // Looks from the level's root node down a path of child names, as in "Location0/RoadCars", and
    // returns the component of that type. Null means that either the node or the component is not
    // there. A level must be running.
    template <class T>
    T* find(const std::string& path) const {
        eng::Node* n = game::GameMainClass::instance->node().find(path);
        return n ? n->get<T>() : nullptr;
    }
};

TEST_F(LevelCases, WashingIgnoresNextWhileTheCarDrivesInAndTheAutomaticWashReachesOneOnce) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    game::Workshop_General* level = workshop();
    // Without this the test would prove nothing: once the car stands still, a press of Next is
    // meant to act.
    ASSERT_TRUE(car()->script_Move->IsMove());
    // The handler is called directly because tapButton would first wait for the button to slide
    // in, and by then the car has arrived.
    level->button_Next->OnButtonsGeneral_Click(*level->button_Next); // pressed while driving in
    auto* wash = find<game::Workshop_Tool_AutoWashing>("autowash");
    ASSERT_NE(wash, nullptr);
    std::vector<float> progress;
    // The old handler is kept and called from the new one, so the water still follows the progress
    // while the values are collected. The lambda refers to locals of this test; they stay alive
    // until the paint level has replaced the wash.
    const auto mapToWater = wash->OnAutoWashing_Processing;
    wash->OnAutoWashing_Processing = [&](float t) {
        progress.push_back(t);
        mapToWater(t);
    };
    // Four seconds give an accepted press time to show. The wash staying hidden and the list
    // staying empty both mean that the early press left nothing waiting.
    frames(240);
    EXPECT_EQ(wash->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::hide) << "Next acted while the car moved";
    EXPECT_TRUE(progress.empty());

    ASSERT_TRUE(tapButton("Next")); // on an unwashed car: the stage still completes
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    ASSERT_FALSE(progress.empty());
    // The final value is reported once and not again in later frames, so whatever hangs on
    // completion runs a single time. Equality with 1.0f is meant exactly.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    // Sorted in the non-strict sense: two equal values in a row are allowed, a step back is not.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Five seconds at 60 frames a second are 300 reports. One fewer is accepted, since summed
    // float frame times can reach the end a frame early.
    EXPECT_GE(progress.size(), 299u); // five seconds of frames
}

TEST_F(LevelCases, ATapOnNextOverTheWheelBrushGoesToNextAloneAndTheBrushLeaves) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Brush"));
    frames(60);
    auto* brush = find<game::Workshop_Tool_General>("tool_wash_brush");
    ASSERT_NE(brush, nullptr);
    game::ButtonGeneral* next = button("Next");
    // Next slides in later than the tools do, so the overlap can be measured only when it stands
    // still.
    for (int i = 0; i < 300 && next->ButtonState() != game::OBJECT_STATE::show; ++i) frames(1);
    // A point of Next's lower half that the brush's handle covers too.
    const eng::Rect r = next->script_TouchObject->selfSpriteRenderer->worldBounds();
    eng::Camera* ui = game::CameraController::instance->GuiCamera();
    std::optional<eng::Vec2> both;
    // Tries points in steps of a twentieth of the button's size, from its lower edge up to about
    // the middle, and stops at the first that both objects claim. Small fy is low because the
    // rectangle's y is its bottom edge.
    for (float fy = 0.05f; fy < 0.5f && !both; fy += 0.05f)
        for (float fx = 0.05f; fx < 1 && !both; fx += 0.05f) {
            const eng::Vec2 p = ui->worldToScreen({r.x + fx * r.w, r.y + fy * r.h, 0}).xy();
            if (next->script_TouchObject->CheckContainsPos(p) && brush->script_TouchObject->CheckContainsPos(p)) both = p;
        }
    // An overlap is what the test is about. If the layout moved the two apart, the tap would go to
    // Next without any contest, and the test ends here instead of passing for nothing.
    ASSERT_TRUE(both) << "the brush's handle does not lie under Next";
    // Drops the calls of choosing the brush, so the count below belongs to this one tap.
    drawCalls.clear();
    tapPixel(*both);
    // The brush passes a press on as touchDown. None in the log means that the finger went to one
    // object alone.
    EXPECT_EQ(std::count(drawCalls.begin(), drawCalls.end(), "touchDown"), 0) << "the brush took the tap too";
    auto* wash = find<game::Workshop_Tool_AutoWashing>("autowash");
    frames(120);
    // The wash leaves its hidden state as soon as Next has acted. Two seconds have passed by then,
    // enough for the brush to finish sliding out as well.
    EXPECT_NE(wash->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::hide) << "Next did not take the tap";
    EXPECT_EQ(brush->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::hide);
    // The state alone could say "hidden" while the tool stands somewhere else. The position is
    // compared too, to a thousandth of a unit, because a released tool glides back to its waiting
    // place and could override the slide-out.
    const eng::Vec3 gone = brush->script_ObjectAnimation->script_ObjectPosition->HidePos();
    EXPECT_NEAR(brush->node().position().x, gone.x, 1e-3f) << "the brush glided back over the car";
    EXPECT_NEAR(brush->node().position().y, gone.y, 1e-3f);
}

TEST_F(LevelCases, AToolLetGoWhileItSlidesOutKeepsGoing) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Brush"));
    frames(60);
    auto* brush = find<game::Workshop_Tool_General>("tool_wash_brush");
    const eng::Vec3 overCar = car()->node().parent()->position() + eng::Vec3{0, 0.3f, 0};
    game.input.push(eng::InputEvent::down(0, worldPixel(overCar))); // the brush comes under the finger
    frames(2);
    game.input.push(eng::InputEvent::move(0, worldPixel(overCar + eng::Vec3{0.1f, 0, 0})));
    frames(2);
    // Makes sure the brush really holds the finger; otherwise the release below would have nothing
    // to interrupt.
    ASSERT_FALSE(brush->script_TouchObject->GetTouchesFingerID().empty());
    // The stage closes while the brush is held, and the finger ends in the same frame (here the
    // window loses focus), before the brush has left the touch list.
    workshop()->script_Action->CarHide();
    // Ends the touches without an up event, straight after the stage began to close and with no
    // frame between. The brush thus learns of the release while it is already on its way out.
    game::TouchController::instance->TouchesResetAll(nullptr);
    // The brush may be destroyed with its level during the wait. The loop tests this handle before
    // it reads the state, and the ASSERT after it does so before the plain pointer is used again.
    const eng::Ref<game::Workshop_Tool_General> held(brush);
    for (int i = 0; i < 120 && held && held->script_ObjectAnimation->ObjectState() != game::OBJECT_STATE::hide; ++i)
        frames(1);
    ASSERT_TRUE(held);
    EXPECT_EQ(brush->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::hide);
    const eng::Vec3 gone = brush->script_ObjectAnimation->script_ObjectPosition->HidePos();
    EXPECT_NEAR(brush->node().position().x, gone.x, 1e-3f) << "the brush glided back over the car";
}

TEST_F(LevelCases, TheChosenToolsButtonBreathesStopsWhilePressedGrowsAndStopsWhenHidden) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Wisp"));
    game::ButtonGeneral* wisp = button("Wisp");
    // Two nodes carry two scales: the inner one breathes, the outer one grows under the finger.
    // Local scales are read, because the inner node's world scale would include the outer one's
    // growth.
    eng::Node* idle = wisp->node().find("Container/Idle");
    eng::Node* press = wisp->node().find("Container");
    ASSERT_TRUE(idle && press);
    // Steps 40 frames and answers whether the inner scale changed between two neighbouring frames.
    // It looks at change and not at size, so a button resting at an unusual scale counts as still.
    auto breathing = [&] {
        bool moved = false;
        for (int i = 0; i < 40; ++i) {
            const eng::Vec3 before = idle->localScale();
            frames(1);
            moved = moved || idle->localScale() != before;
        }
        return moved;
    };
    EXPECT_TRUE(breathing()) << "the chosen tool's button does not breathe";
    const eng::Vec2 at = game::CameraController::instance->GuiCamera()->worldToScreen(wisp->node().position()).xy();
    game.input.push(eng::InputEvent::down(0, at));
    frames(60); // held
    // After a second of holding, the outer scale has reached its full pressed size. In the same
    // moment the inner one must be back at 1, or the two effects would multiply.
    EXPECT_NEAR(press->localScale().x, wisp->script_Animation->touchScaleKoeff, 1e-3f) << "no growth while pressed";
    EXPECT_NEAR(idle->localScale().x, 1, 1e-3f) << "the breathing did not stop at the press";
    EXPECT_NEAR(idle->localScale().y, 1, 1e-3f);
    game.input.push(eng::InputEvent::up(0, at));
    frames(30);
    EXPECT_TRUE(breathing()) << "no breathing after the click";
    ASSERT_TRUE(tapButton("Next")); // the tool buttons hide
    frames(120);
    // Hidden and still are separate facts: an animation on a button that has slid out would run on
    // unseen. The scale is then checked too, since stopping halfway would leave the button
    // misshapen when it returns.
    EXPECT_FALSE(breathing()) << "a hidden button still breathes";
    EXPECT_NEAR(idle->localScale().x, 1, 1e-3f);
}

TEST_F(LevelCases, InPortraitTheWashReachesTheCarAndTheBoardDimsTheWholeScreen) {
    // The screen size is global and would reach the following tests. The destructor puts it back
    // on every way out of the test, also when an ASSERT returns early.
    struct ScreenBack {
        ~ScreenBack() { eng::Screen::setSize(1280, 720); }
    } back;
    // Set before the level is loaded, so the level is laid out for portrait from the start and not
    // adapted to it later.
    eng::Screen::setSize(720, 1280);
    goTo(LEVEL_TYPE::Workshop_Wash);
    const eng::Vec2 view = game::UsefulFeatures::CameraSize();
    // A view that keeps at least 8/3 units of width on a 720x1280 screen is at least 8/3 * 1280 /
    // 720, about 4.7 units high; the usual landscape view is about 2. The bound of 2.5 lies
    // between the two.
    ASSERT_GT(view.y, 2.5f) << "not a portrait view";
    ASSERT_TRUE(tapButton("Next"));
    auto* wash = find<game::Workshop_Tool_AutoWashing>("autowash");
    ASSERT_NE(wash, nullptr);
    // The wash slides in first. Half a second more is given after that, so its water is measured
    // with the tool in place.
    for (int i = 0; i < 300 && wash->script_ObjectAnimation->ObjectState() != game::OBJECT_STATE::show; ++i) frames(1);
    frames(30);
    const eng::SpriteRenderer* water = wash->node().find("water")->get<eng::SpriteRenderer>();
    // Starts far below the scene, so the first visible part sets it. Disabled renderers and those
    // without a sprite are passed over, because their bounds would raise the top to something
    // nobody sees.
    float carTop = -1e9f;
    for (const eng::SpriteRenderer* part : car()->node().getAllInChildren<eng::SpriteRenderer>())
        if (part->enabled() && part->sprite) carTop = std::max(carTop, part->worldBounds().yMax());
    // The rectangle's y is its bottom edge. Water whose lower end is below the car's highest point
    // overlaps the car in height.
    EXPECT_LT(water->worldBounds().y, carTop) << "the water stops above the car";

    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12));
    frames(60);
    // Compared with the view around the GUI camera on all four sides. In portrait the height is
    // the critical one, as a dim made for a landscape view would end short of the top and bottom.
    const eng::Rect dim = find<game::Workshop_PopUp_Fade>("popup_dim")->fadeSpriteRenderer->worldBounds();
    const eng::Vec3 centre = game::CameraController::instance->GuiCamera()->node().position();
    EXPECT_LE(dim.y, centre.y - view.y / 2);
    EXPECT_GE(dim.yMax(), centre.y + view.y / 2) << "a bright band at the top";
    EXPECT_LE(dim.x, centre.x - view.x / 2);
    EXPECT_GE(dim.xMax(), centre.x + view.x / 2);
}

TEST_F(LevelCases, AToolSlidingOutCannotBeGrabbed) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Wisp"));
    frames(60);
    auto* wisp = find<game::Workshop_Tool_General>("tool_wisp");
    ASSERT_EQ(wisp->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::show);
    ASSERT_TRUE(tapButton("Sprayer")); // the wisp leaves
    // tapButton has stepped five frames since the press, so the wisp is already leaving but not
    // yet gone. This is the span the test needs.
    ASSERT_NE(wisp->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::show);
    const eng::Vec2 onWisp = worldPixel(wisp->node().find("image")->position());
    // The point does lie on the tool, so an empty finger list below comes from its state and not
    // from a missed touch.
    ASSERT_TRUE(wisp->script_TouchObject->CheckContainsPos(onWisp));
    game.input.push(eng::InputEvent::down(0, onWisp));
    frames(2);
    EXPECT_TRUE(wisp->script_TouchObject->GetTouchesFingerID().empty()) << "a leaving tool took the finger";
    game.input.push(eng::InputEvent::up(0, onWisp));
    frames(120);
    // The touch must not stop the slide either: two seconds later the tool is fully out.
    EXPECT_EQ(wisp->script_ObjectAnimation->ObjectState(), game::OBJECT_STATE::hide);
}

TEST_F(LevelCases, TheSprayKeepsOnHalfASecondOffTheCarAndStopsAtOnceOnRelease) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Sprayer"));
    frames(60);
    auto* sprayer = find<game::Workshop_Tool_Sprayer>("tool_sprayer");
    ASSERT_NE(sprayer, nullptr);
    const eng::Vec3 place = car()->node().parent()->position();
    // Sends a move in each of n frames. Odd frames shift the point by 0.001 units, so the input
    // sees real movement while the finger practically stands still.
    auto moveTo = [&](eng::Vec3 p, int n) {
        for (int i = 0; i < n; ++i) {
            game.input.push(eng::InputEvent::move(0, worldPixel(p + eng::Vec3{0.001f * static_cast<float>(i % 2), 0, 0})));
            frames(1);
        }
    };
    // The finger on the free screen brings the sprayer; its tip, left of the finger, is over a
    // wheel (the body canvas is blank here: no drawing engine has put dirt on it).
    const eng::Vec3 overBody = place + eng::Vec3{0.34f + 0.6f, 0.18f - 0.05f, 0};
    game.input.push(eng::InputEvent::down(0, worldPixel(overBody)));
    frames(2);
    moveTo(overBody, 5);
    // Seven frames after the press, the sprayer has come under the finger and its tip is over the
    // car.
    EXPECT_TRUE(sprayer->IsSprayShown());
    EXPECT_TRUE(heard(game::SOUND_TYPE::washing_sprayer));
    EXPECT_FALSE(heard(game::SOUND_TYPE::washing_wisp)) << "the sponge's sound is the sponge's";
    moveTo({0, 0.85f, 0}, 12); // off the car, still held: 0.2 s
    EXPECT_TRUE(sprayer->IsSprayShown());
    moveTo({0, 0.85f, 0}, 30); // past 0.5 s
    EXPECT_FALSE(sprayer->IsSprayShown());
    // The spray had run out by now. Coming back over the car with the same finger starts it again,
    // without a new press.
    moveTo(overBody, 5);
    EXPECT_TRUE(sprayer->IsSprayShown());
    // The half second of grace is for leaving the car, not for letting go: two frames after the
    // release the spray must be off.
    game.input.push(eng::InputEvent::up(0, worldPixel(overBody)));
    frames(2);
    EXPECT_FALSE(sprayer->IsSprayShown()); // released: at once

    // Off the car for a moment and back over it before the half second: the spray keeps on.
    frames(60); // the sprayer has glided back to its place
    game.input.push(eng::InputEvent::down(0, worldPixel(overBody)));
    frames(2);
    moveTo(overBody, 5);
    moveTo({0, 0.85f, 0}, 12);
    // Counts frames, so that a single gap in the spray is caught even if it comes back at once. A
    // check after the loop would miss that.
    int stopped = 0; // frames back over the car without spray
    // The finger was off for 12 frames and is then back for 40, 52 in all or about 0.87 s. A timer
    // still running from the moment of leaving would end the spray at 0.5 s, within this loop.
    for (int i = 0; i < 40; ++i) {
        moveTo(overBody, 1);
        stopped += !sprayer->IsSprayShown();
    }
    EXPECT_EQ(stopped, 0) << "the spray stopped over the car";
    game.input.push(eng::InputEvent::up(0, worldPixel(overBody)));
    frames(2);
}

TEST_F(LevelCases, AnOpenBoardLocksTheToolsAndClosingItKeepsTheColour) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    // The wash closed the eyes in the level before, and they are still closed when painting
    // begins. The dryer opens them, which is why the next check comes after the wait for the brush
    // button.
    EXPECT_FALSE(car()->script_Face->IsEyesOpen()) << "the automatic wash closes the eyes";
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12)); // after the dryer
    EXPECT_TRUE(car()->script_Face->IsEyesOpen()) << "the dryer opens the eyes again";
    EXPECT_EQ(car()->script_Paint->paintColorID, 0);
    frames(60);
    // While the colour board is open, objects with this tag are locked. The tools on the free
    // screen belong to them, and the board's own buttons still answer.
    EXPECT_TRUE(game::TouchController::instance->CheckLockWatchObject(game::TOUCH_OBJECT_TAG::def));
    auto* brush = find<game::Workshop_Tool_PaintBrush>("tool_paint_brush");
    ASSERT_NE(brush, nullptr);
    const eng::Vec3 waiting = brush->node().position();
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.4f, 0})); // a free-screen tap under the board
    // Equal without a tolerance: the locked brush must not have moved at all, not even started
    // towards the finger.
    EXPECT_EQ(brush->node().position(), waiting);

    ASSERT_TRUE(tapButton("Close"));
    frames(60); // the dim fades out; then the lock goes
    EXPECT_FALSE(game::TouchController::instance->CheckLockWatchObject(game::TOUCH_OBJECT_TAG::def));
    // The board was closed without a choice, so the colour number is the one it had before
    // opening.
    EXPECT_EQ(car()->script_Paint->paintColorID, 0);
    // The liquid drawn on the brush has to match what it will paint. The two colours are held in
    // different objects, so they are compared after the board closes.
    EXPECT_EQ(brush->_liquidSR->color, car()->script_Paint->GetPaintColor());
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.4f, 0})); // now the brush comes
    EXPECT_NE(brush->node().position(), waiting);

    // A wheel disk: every wheel at once, a jump and a smile.
    ASSERT_TRUE(tapButton("Wheel"));
    // From here on, heard() speaks of the disk alone.
    soundsHeard.clear();
    ASSERT_TRUE(tapButton("Disk2"));
    frames(5);
    EXPECT_TRUE(heard(game::SOUND_TYPE::painting_disk));
    // A car may have a wheel without a disk renderer, and those are passed over. Button "Disk2"
    // means index 2 in the wheel's own sprite list, and one tap has to change them together.
    for (const auto& w : car()->script_Move->list_Whell)
        if (w->srDisk) {
            EXPECT_EQ(w->srDisk->sprite, w->list_Sprites[2]);
        }
    EXPECT_EQ(car()->script_Face->curFaceType, game::Car_Face::FACE_TYPE::happy); // the lasting face stays
}

TEST_F(LevelCases, TheTownsPassingCarsFaceTheWayTheyDrive) {
    game::Introduction_General::prevDirtyGame = game::DIRY_GAME::location_1; // the town comes next
    goTo(LEVEL_TYPE::Introduction);
    EXPECT_TRUE(find<game::Introduction_DirtyMain>("Location0")->node().activeSelf()) << "after the road, the town";
    auto* road = find<game::Introduction_RoadCars>("Location0/RoadCars");
    ASSERT_NE(road, nullptr);
    // Counts frames in which a car moved, not cars. One car crossing the road can supply the 20.
    int seen = 0;
    for (int i = 0; i < 60 * 20 && seen < 20 && level() == LEVEL_TYPE::Introduction; ++i) {
        // The car is remembered before the frame and compared after it. If it was replaced or
        // removed in that frame, the difference would be between two cars' places, so the frame is
        // skipped.
        game::Car_General* passing = road->moveCar.get();
        const float before = passing ? passing->node().position().x : 0;
        frames(1);
        if (!passing || !road->moveCar || road->moveCar.get() != passing) continue;
        const float dx = passing->node().position().x - before;
        // A car that stands still has no direction to compare.
        if (std::fabs(dx) < 1e-4f) continue;
        ++seen;
        // A negative x scale is the mirrored picture. Driving left (dx below 0) must go with a
        // mirrored car and driving right with an unmirrored one, so the two signs have to agree.
        EXPECT_EQ(dx < 0, passing->node().lossyScale().x < 0) << "a passing car drives backwards";
    }
    EXPECT_GE(seen, 20) << "no car passed";
}

TEST_F(LevelCases, IntroductionsAlternateAndTheStreetShowsTheLastOnesRoad) {
    using game::DIRY_GAME;
    using game::Introduction_General;
    Introduction_General::prevDirtyGame = DIRY_GAME::location_0;
    goTo(LEVEL_TYPE::Introduction);
    // The static already names the introduction now running. It is what the next introduction and
    // the street will read.
    EXPECT_EQ(Introduction_General::prevDirtyGame, DIRY_GAME::location_1);
    EXPECT_FALSE(find<game::Introduction_DirtyMain>("Location0")->node().activeSelf());
    EXPECT_TRUE(find<game::Introduction_DirtyMain>("Location1")->node().activeSelf());
    // The face turns sad past half and stays so; full dirt sends the car off and the workshop follows.
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    EXPECT_EQ(car()->script_Face->curFaceType, game::Car_Face::FACE_TYPE::sad);

    // Goes to the street directly from the workshop. The street's choice of road then rests on the
    // static alone, not on the levels passed through.
    game::GameMainClass::instance->OnSceneLoad(LEVEL_TYPE::Street);
    ASSERT_TRUE(until(LEVEL_TYPE::Street, 400));
    auto* street = dynamic_cast<game::Street_General*>(game::GameMainClass::instance.get());
    ASSERT_NE(street, nullptr);
    // The last introduction was location_1, so its road is active and the other one is not. Both
    // are checked, as two active roads would be drawn over one another.
    EXPECT_TRUE(street->script_ParalaxLocation1->node().activeSelf());
    EXPECT_FALSE(street->script_ParalaxLocation0->node().activeSelf());
    // The back button does not honk; the free screen does.
    soundsHeard.clear();
    tapPixel(worldPixel({0, 0.8f, 0}));
    EXPECT_TRUE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));
}

TEST_F(LevelCases, TheStreetsCarRollsInWithTheIntroductionsWheelSpeed) {
    // Returns the speed of the first wheel found turning, or 0 if none turns within two seconds.
    // It stops at the first such frame, so it reads the car while it is still driving in.
    auto wheelSpeedWhileDrivingIn = [&]() {
        for (int i = 0; i < 120; ++i) {
            frames(1);
            for (const auto& w : car()->script_Move->list_Whell)
                if (w && w->rotationSpeed != 0) return w->rotationSpeed;
        }
        return 0.0f;
    };
    goTo(LEVEL_TYPE::Introduction);
    game::GameMainClass::instance->OnSceneLoad(LEVEL_TYPE::Introduction); // from its start, driving in
    for (int i = 0; i < 400 && level() != LEVEL_TYPE::Introduction; ++i) frames(1);
    const float introduction = wheelSpeedWhileDrivingIn();
    ASSERT_NE(introduction, 0.0f);
    game::GameMainClass::instance->OnSceneLoad(LEVEL_TYPE::Street);
    // Waits for the level alone and not for a clear cover, as until() would. The car drives in
    // under the clearing cover, and that is the moment to be measured.
    for (int i = 0; i < 400 && level() != LEVEL_TYPE::Street; ++i) frames(1);
    EXPECT_FLOAT_EQ(wheelSpeedWhileDrivingIn(), introduction);
}

TEST_F(LevelCases, WithoutAnEarlierIntroductionTheStreetShowsTheSecondRoad) {
    game::Introduction_General::prevDirtyGame = game::DIRY_GAME::none;
    goTo(LEVEL_TYPE::Street);
    auto* street = dynamic_cast<game::Street_General*>(game::GameMainClass::instance.get());
    ASSERT_NE(street, nullptr);
    // With no introduction before it, the street shows the same road as after location_1.
    EXPECT_TRUE(street->script_ParalaxLocation1->node().activeSelf());
    EXPECT_FALSE(street->script_ParalaxLocation0->node().activeSelf());
    soundsHeard.clear();
    ASSERT_TRUE(tapButton("Back"));
    // The list was emptied before the tap on Back, so a horn here could only come from that tap
    // also reaching the street.
    EXPECT_FALSE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));
}

TEST_F(LevelCases, TheIntroductionsBackLeadsToTheCarChoiceWhoseArrowsWrapAndWhoseCarPlaysNext) {
    goTo(LEVEL_TYPE::Introduction);
    game::ConfigGames::selectedCarID = 1; // whatever earlier games in this process chose
    ASSERT_TRUE(tapButton("Back"));
    ASSERT_TRUE(until(LEVEL_TYPE::CarSelect, 400));
    // Car ids run from 1 to this count, so it is also the last id.
    const int last = game::Cars_Controller::instance->GetCarsCount();
    // With at least three cars the last, the first and the second are different, and each step of
    // the arrows can be told from the others.
    ASSERT_GT(last, 2);
    ASSERT_TRUE(tapButton("Left")); // from the first car to the last
    for (int id = 1; id <= last; ++id) // the arrows came once every car could be shown
        EXPECT_TRUE(game::Cars_Textures::instance->GetCarInfo(id)->IsLoadingComplete()) << id;
    frames(150);
    EXPECT_EQ(game::ConfigGames::selectedCarID, last);
    EXPECT_EQ(car()->carID, last);
    ASSERT_TRUE(tapButton("Right", 300)); // and over the end back to the first
    frames(150);
    EXPECT_EQ(game::ConfigGames::selectedCarID, 1);
    ASSERT_TRUE(tapButton("Right", 300));
    soundsHeard.clear();
    // tapButton returns two frames after the release, so the second car is still on its way when
    // this tap comes.
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.3f, 0})); // still driving in: ignored
    EXPECT_FALSE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));
    frames(150);
    // The early tap was dropped and not stored: two and a half seconds later the level has not
    // moved on.
    EXPECT_EQ(level(), LEVEL_TYPE::CarSelect);
    tapPixel(worldPixel(car()->node().position() + eng::Vec3{0, 0.3f, 0}));
    EXPECT_TRUE(heard(game::SOUND_TYPE::beep) || heard(game::SOUND_TYPE::tank_fire));
    ASSERT_TRUE(until(LEVEL_TYPE::Introduction, 400)); // the level's next
    // The introduction runs with the car that was tapped, the second, and not with the one from
    // the game before.
    EXPECT_EQ(car()->carID, 2);
}

// The ids below and above the catalogue's range, next to it and far from it, must all lead to car
// 1. The loop reuses one game, so the first round is a cold start and the later ones are returns
// to the menu.
TEST_F(PlayThrough, AStoredCarIdTheCatalogueDoesNotHaveStartsTheMenuWithTheFirstCar) {
    const int count = game::Cars_Controller::instance->GetCarsCount();
    const int kept = game::ConfigGames::PrevPlayCarID(); // the value is kept for the process: put back after
    for (const int stored : {0, -3, count + 1, 1000000}) {
        SCOPED_TRACE(stored);
        // With an argument the function stores, without one it reads. The value has to be in place
        // before the menu is loaded, since the menu takes its car from it.
        game::ConfigGames::PrevPlayCarID(stored); // as a settings file from another catalogue left it
        // Null before the first level exists; then the menu comes by itself and finds the stored
        // id. Later rounds have a level and have to ask for the menu again.
        game::GameMainClass* current = game::GameMainClass::instance.get();
        if (current) current->OnSceneLoad(LEVEL_TYPE::Menu);
        ASSERT_TRUE(until(LEVEL_TYPE::Menu, 400));
        frames(150);
        ASSERT_NE(car(), nullptr) << "no car in the menu";
        EXPECT_EQ(car()->carID, 1);
        // A cold start offers Play; a return to the menu the car choice.
        EXPECT_TRUE(button("Play")->ButtonState() == game::OBJECT_STATE::show ||
                    button("Left")->ButtonState() == game::OBJECT_STATE::show)
            << "the menu offers nothing";
    }
    game::ConfigGames::PrevPlayCarID(kept);
}

TEST(StartLog, AStartToTheMenuAndARatingReplyLogNoErrors) {
    eng::LogCapture log; // before the game, so its start is caught too
    {
        // The inner block ends the game's life before the log is read, so errors told during
        // shutdown count as well.
        carwash::test::HeadlessGame game;
        ASSERT_TRUE(game.started());
        game.frames(200);
        ASSERT_NE(game::GameMainClass::instance.get(), nullptr);
        EXPECT_EQ(game::GameMainClass::instance->curentLevel, LEVEL_TYPE::Menu);
        // Handed over directly, as if the reply had arrived, so no connection is needed. The
        // statics it fills would outlast this game and are reset at once.
        zanu::TRate::Parse(R"({"N":3,"Q":1,"R":4})");
        zanu::TRate::ResetStatics();
    }
    // Compared with an empty list rather than by size, so a failure prints the messages
    // themselves.
    EXPECT_EQ(log.at(eng::LogLevel::Error), std::vector<std::string>{});
    // An empty error list could also come from a log that catches nothing. Finding ordinary traces
    // shows that the capture was working.
    EXPECT_TRUE(log.contains("SetOrientationLandscape")) << "the traces are kept";
    EXPECT_TRUE(log.contains("TRate: Parse"));
}

TEST_F(PlayThrough, VoicesFollowTheSoundSwitchAndMusicItsOwn) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    auto* centre = dynamic_cast<zanu::ZanuCenter*>(zanu::ZanuCenter::_this());
    ASSERT_NE(centre, nullptr);
    game::AudioController* audio = game::AudioController::Instance();
    // The first two pairs set the switches to opposite values, which is the only way to see which
    // one the voices follow. The last pair leaves both on.
    for (const auto& [music, sound] : {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}}) {
        centre->SetMusic(music);
        centre->SetSound(sound);
        // The controller copies the switches into its own flags here; the checks below read those
        // flags.
        audio->UpdateChange();
        EXPECT_EQ(audio->_isPlayMusic, music);
        EXPECT_EQ(audio->_isPlaySfx, sound);
        EXPECT_EQ(audio->_isPlayVoice, sound) << "music " << music << " sound " << sound;
    }
}

/// The menu's own buttons and the back key, over the SDK's panel and dialog.
class MenuButtons : public PlayThrough {
protected:
    // The music's volume is scaled by named factors. A missing "IsPlayMusic" entry counts as 1,
    // full volume, since the entry need not exist before the first change; 0 is silence.
    float musicFactor() const {
        const auto& f = music()->dictVolumeKoeff;
        const auto it = f.find("IsPlayMusic");
        return it == f.end() ? 1.0f : it->second;
    }
    // The SDK's panels are seen by a camera of their own, so their world points need its mapping.
    // The pixel then goes in as an ordinary touch, through the same input as the game's taps.
    void tapSdk(eng::Vec3 world) {
        const eng::Vec3 s = zanu::Layouts::_this()->_camera()->worldToScreen(world);
        tapPixel({s.x, s.y});
    }
};

TEST_F(MenuButtons, SettingsOpenWithTouchOffAndMusicPausedAndClosingBringsBothBack) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    ASSERT_TRUE(tapButton("Settings"));
    // Already off right after the tap, before the panel has faded in; otherwise a second quick tap
    // could still reach the menu.
    EXPECT_FALSE(game::TouchController::instance->IsActive());
    frames(180); // the panel's fade and the gate's slide-in
    EXPECT_EQ(musicFactor(), 0.0f);
    game::ButtonGeneral* play = button("Play");
    // Touches the pixel where Play stands. If the menu still listened, Play would act and slide
    // away, so the unchanged state is the proof.
    tapPixel(game::CameraController::instance->GuiCamera()->worldToScreen(play->node().position()).xy());
    EXPECT_EQ(play->ButtonState(), game::OBJECT_STATE::show); // the game under the panel got no touch

    zanu::FrameParentControl* gate = zanu::FrameParentControl::_this();
    ASSERT_NE(gate, nullptr);
    // Leaves by the gate's own back button, so the settings behind it are not reached. Closing at
    // this stage must restore touch and music too.
    tapSdk(gate->mc_ysButBack.m_spRen->node().position());
    frames(180);
    EXPECT_TRUE(game::TouchController::instance->IsActive());
    EXPECT_EQ(musicFactor(), 1.0f);
    ASSERT_TRUE(tapButton("Play"));
    frames(60);
    // The same button that ignored the tap under the panel acts now, which shows that touch is
    // truly back and not just flagged so.
    EXPECT_EQ(play->ButtonState(), game::OBJECT_STATE::hide);
}

TEST_F(MenuButtons, TheSpeakerSwitchesTheStoredMusicTheSettingsPanelShows) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    auto* speaker = dynamic_cast<game::ButtonSound*>(button("Sound"));
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->IsShowingOn());
    EXPECT_EQ(musicFactor(), 1.0f);
    // The switch is on at the start, so the first tap turns it off and the second on again. A
    // speaker that could change in one direction only would fail the second round.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        soundsHeard.clear();
        ASSERT_TRUE(tapButton("Sound"));
        frames(30);
        // One tap has to change four things together: the SDK's stored value, the music's volume
        // factor, the speaker's own state and the picture it shows. They are kept in different
        // objects.
        EXPECT_EQ(zanu::ZanuCenter::_this()->GetMusic(), on) << "the SDK's stored switch";
        EXPECT_EQ(musicFactor(), on ? 1.0f : 0.0f);
        EXPECT_EQ(speaker->IsShowingOn(), on);
        EXPECT_EQ(speaker->_spriteRenderer->sprite, on ? speaker->_spriteOn : speaker->_spriteOff);
        EXPECT_TRUE(heard(game::SOUND_TYPE::button)) << "the tap sound plays with the music off too";
    }
    ASSERT_TRUE(tapButton("Sound")); // off again, then the settings panel shows the same
    frames(30);
    ASSERT_TRUE(tapButton("Settings"));
    frames(180);
    zanu::FrameParentControl* gate = zanu::FrameParentControl::_this();
    ASSERT_NE(gate, nullptr);
    // The gate asks for a number that differs from run to run. The test reads the right answer
    // from it and taps the digit button that carries it.
    for (auto& digit : gate->ml_butFrameParentControl)
        if (digit->_number() == gate->_rndAnswer()) tapSdk(digit->node().position());
    frames(180);
    zanu::ButtonSettingSwitch* music = zanu::FrameSettings::_this()->mc_butMusic.get();
    ASSERT_TRUE(music->node().activeInHierarchy());
    // The panel reads the stored value, which the speaker changed. Both are views of one switch,
    // and the next tap tests the other direction.
    EXPECT_FALSE(music->_status());
    tapSdk(music->node().position()); // and a switch in the panel shows on the speaker once it closes
    frames(60);
    tapSdk(zanu::LayoutSettings::_this()->mc_ysButPlay.m_spRen->node().position());
    frames(120);
    EXPECT_TRUE(zanu::ZanuCenter::_this()->GetMusic());
    EXPECT_TRUE(speaker->IsShowingOn());
    EXPECT_EQ(musicFactor(), 1.0f);
}

TEST_F(MenuButtons, AStoredMusicSwitchFromAnEarlierRunShowsOnTheSpeakerAtStart) {
    // What the settings store holds from an earlier run, before the menu reads it.
    zanu::ZanuCenter::_thisCenter()->SetMusic(false);
    // The menu is built after the value was stored, so the speaker has to read it at its start; no
    // change event will tell it later.
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    auto* speaker = dynamic_cast<game::ButtonSound*>(button("Sound"));
    ASSERT_NE(speaker, nullptr);
    EXPECT_FALSE(speaker->IsShowingOn()); // (the audio read the store before this test could write it)
}

TEST_F(MenuButtons, TheStarOpensTheRateDialogWithTheGameUnderItUntouched) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    ASSERT_TRUE(tapButton("Rate"));
    zanu::LayoutRateApp* dialog = zanu::LayoutRateApp::_this();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->_isOpen());
    EXPECT_FALSE(game::TouchController::instance->IsActive());
    // Closed by its cross and without a rating, so the dialog must give touch back and leave the
    // list of opened addresses empty.
    tapSdk(dialog->mh_close.m_spRen->node().position());
    EXPECT_FALSE(dialog->_isOpen());
    EXPECT_TRUE(game::TouchController::instance->IsActive());
    EXPECT_TRUE(game.application.openedUrls().empty());
}

TEST_F(MenuButtons, ExitAndTheBackKeyAskFirstCancelKeepsTheMenuAndYesQuits) {
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    ASSERT_TRUE(tapButton("Exit"));
    zanu::LayoutAppQuit* dialog = zanu::LayoutAppQuit::_this();
    ASSERT_NE(dialog, nullptr);
    frames(2);
    ASSERT_TRUE(dialog->_isShown());
    eng::TextMesh& cont = *dialog->mh_textButContinue;
    // The text is anchored at its right end, so the point lies to the left of the node. For a text
    // 0.8 wide it is 0.2 left of that end, well inside the words.
    tapSdk(cont.node().position() + eng::Vec3{-0.25f * cont.measureWidth(cont.text), 0, 0});
    EXPECT_FALSE(dialog->_isShown());

    // Cancelling must leave the exit usable: the back key opens the same dialog once more.
    game.input.push(eng::InputEvent::back());
    frames(2);
    ASSERT_TRUE(dialog->_isShown());
    game.input.push(eng::InputEvent::back()); // the back key answers the dialog, not the menu again
    frames(30);
    EXPECT_FALSE(dialog->_isShown());
    // Quitting stops the session timer at its very start, so a running timer is the earliest sign
    // that no quit is under way.
    EXPECT_TRUE(zanu::ThreadTimer::_this()->_isRun()); // not quitting
    EXPECT_EQ(level(), LEVEL_TYPE::Menu);
    EXPECT_EQ(button("Play")->ButtonState(), game::OBJECT_STATE::show);

    ASSERT_TRUE(tapButton("Exit"));
    frames(2);
    eng::TextMesh& quit = *dialog->mh_textButAppQuit;
    tapSdk(quit.node().position() + eng::Vec3{-0.5f * quit.measureWidth(quit.text), 0, 0});
    frames(2);
    // Quitting starts at once (the session timer stops); the loop ends once its last message is out.
    EXPECT_FALSE(zanu::ThreadTimer::_this()->_isRun());
}

TEST_F(MenuButtons, ACatalogueWithoutCarsStillShowsTheMenuWithSettingsAndExitAndNoPlay) {
    // The catalogue as one without a usable car leaves it, before the menu asks for a car.
    game::Cars_Controller* cars = game::Cars_Controller::instance.get();
    ASSERT_NE(cars, nullptr);
    // Emptied after the game has started but before the menu's first frame, so the menu meets a
    // catalogue with nothing in it.
    cars->list_CarsPrefab.clear();
    // Made after the catalogue is emptied and before the menu loads, which is when the message is
    // written.
    eng::LogCapture log;
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    EXPECT_TRUE(log.contains("holds no car")) << "the missing cars are told";
    ASSERT_NE(button("Play"), nullptr);
    // Inactive and not just slid out: with no car to play, the button must not come in later.
    EXPECT_FALSE(button("Play")->node().activeSelf());

    ASSERT_TRUE(tapButton("Exit"));
    frames(2);
    zanu::LayoutAppQuit* dialog = zanu::LayoutAppQuit::_this();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->_isShown());
    eng::TextMesh& cont = *dialog->mh_textButContinue;
    // The remaining buttons have to work in full, so the dialog is opened and cancelled before
    // Settings is tried.
    tapSdk(cont.node().position() + eng::Vec3{-0.25f * cont.measureWidth(cont.text), 0, 0});
    EXPECT_FALSE(dialog->_isShown());

    ASSERT_TRUE(tapButton("Settings"));
    EXPECT_FALSE(game::TouchController::instance->IsActive()); // the settings panel has the screen
}

/// The game drawing through the real desktop drawing plug-in (the one the program installs),
/// with the canvas it paints read back.
class CanvasPixels : public LevelCases {
protected:
    // Null until the game first draws, because the factory in SetUp fills it. It is shared with
    // the engine, which keeps using the same object while the test reads it.
    std::shared_ptr<drawplugin::DesktopDrawPlugin> plugin;

    void SetUp() override {
        LevelCases::SetUp();
        game::DrawPlatform::SetClient(nullptr); // the next drawing call makes the plug-in through the bridge
        eng::DeviceObjects::RegisterClass(drawplugin::DesktopDrawPlugin::kClassName,
                                          [this](std::shared_ptr<eng::IDeviceProxy> proxy, const eng::DeviceArgs&) {
                                              // The factory runs later, at the first drawing call,
                                              // and keeps a second pointer to what it hands out.
                                              // It captures the fixture, so it must not stay
                                              // registered once the fixture is gone.
                                              plugin = std::make_shared<drawplugin::DesktopDrawPlugin>(std::move(proxy));
                                              return plugin;
                                          });
    }
    // The base removes the drawing client first. Then the factory, which points into this fixture,
    // is unregistered, and the global screen size goes back for the tests that follow.
    void TearDown() override {
        LevelCases::TearDown();
        eng::DeviceObjects::UnregisterClass(drawplugin::DesktopDrawPlugin::kClassName);
        eng::Screen::setSize(1280, 720);
    }
    // Valid once the plug-in exists and has been given a body. The reference is to the live
    // surface, so it shows the state at the moment of reading.
    drawplugin::PaintSurface& body() const { return *plugin->body(); }
    // Returns a copy of the pixels, so a snapshot taken before a stroke stays as it was while the
    // canvas is painted. An unknown texture gives an empty list.
    std::vector<eng::Color32> canvas() const {
        const eng::Texture* t = eng::Texture::find(body().texture());
        return t ? std::vector<eng::Color32>(t->pixels().begin(), t->pixels().end()) : std::vector<eng::Color32>{};
    }
    /// Canvas pixels that differ from `before`: how many, and how many of them lie outside the body's shape.
    std::pair<int, int> changes(const std::vector<eng::Color32>& before) const {
        // The snapshot has to be of the same canvas, since both lists are read with one index.
        const std::vector<eng::Color32> now = canvas();
        int changed = 0, outside = 0;
        for (int y = 0; y < body().height(); ++y)
            for (int x = 0; x < body().width(); ++x) {
                // Pixels lie row after row: on a canvas 512 wide, x = 3 in row y = 2 is 2 * 512 +
                // 3 = 1027.
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(body().width()) + x;
                if (now[i] == before[i]) continue;
                ++changed;
                if (body().shape().at(x, y) == 0) ++outside;
            }
        return {changed, outside};
    }
    /// The body canvas texel under a world point, or {-1, -1} off the canvas.
    std::pair<int, int> texelUnder(eng::Vec3 world) const {
        const eng::Rect r = car()->script_Paint->script_Draw->ms_picture->worldBounds();
        // The place within the picture is scaled to canvas texels. With a picture from -1 to 1 and
        // a canvas 400 wide, world x = 0.5 is 0.75 of the way, texel 300. Floor matters on the
        // left: -0.3 becomes -1 and is rejected, where a plain cast would give 0.
        const int x = static_cast<int>(std::floor((world.x - r.x) / r.w * static_cast<float>(body().width())));
        const int y = static_cast<int>(std::floor((world.y - r.y) / r.h * static_cast<float>(body().height())));
        if (x < 0 || y < 0 || x >= body().width() || y >= body().height()) return {-1, -1};
        return {x, y};
    }
    /// The screen (a window resized, fullscreen, a turned device) changes size mid-stage.
    void resize(int width, int height) {
        eng::Screen::setSize(width, height);
        frames(5);
    }
    /// Drags the tool's tip level across the body `up` world units above the car's foot and gives
    /// the share of the tip's places over the body whose canvas texel changed.
    float strokeUnderTip(const std::string& toolName, float up) {
        // Judges the place and not just the amount: it is not enough that something was painted,
        // it has to be under the tool's tip. That is what would go wrong if touch and canvas used
        // different screen sizes.
        auto* tool = find<game::Workshop_Tool_General>(toolName);
        if (!tool) {
            ADD_FAILURE() << "no " << toolName;
            return 0;
        }
        // The tool's node follows the finger, but its tip does the work. Taking the offset away
        // from the wanted line gives the line for the finger.
        const eng::Vec3 tipOffset = tool->usingPoint->position() - tool->node().position();
        const eng::Vec3 middle = car()->node().parent()->position() + eng::Vec3{0, up, 0} - tipOffset;
        const eng::Vec3 from = middle + eng::Vec3{-0.6f, 0, 0}, to = middle + eng::Vec3{0.6f, 0, 0};
        const std::vector<eng::Color32> before = canvas();
        std::vector<std::pair<int, int>> tips;
        game.input.push(eng::InputEvent::down(0, worldPixel(from)));
        frames(2);
        for (int i = 1; i <= 30; ++i) {
            game.input.push(eng::InputEvent::move(0, worldPixel(from + (to - from) * (static_cast<float>(i) / 30))));
            frames(1);
            // Noted after the frame, when the tool has moved and painted. The finger's own place
            // would be off by the tip's offset.
            tips.push_back(texelUnder(tool->usingPoint->position()));
        }
        game.input.push(eng::InputEvent::up(0, worldPixel(to)));
        frames(3);
        const std::vector<eng::Color32> now = canvas();
        int over = 0, changed = 0;
        for (auto [x, y] : tips) {
            // The -1 of a tip off the canvas is sorted out first, because the shape may not be
            // asked there. Tips over gaps in the body are left out too, as nothing can change
            // under them.
            if (x < 0 || body().shape().at(x, y) == 0) continue;
            ++over;
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(body().width()) + x;
            if (now[i] != before[i]) ++changed;
        }
        // Of the 30 tips more than 10 must be over the body, or the share would rest on a handful
        // of points.
        EXPECT_GT(over, 10) << "the stroke hardly crossed the body";
        return over ? static_cast<float>(changed) / static_cast<float>(over) : 0;
    }
};

TEST_F(CanvasPixels, TheWheelBrushCleansTheWheelUnderIt) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Brush"));
    frames(60);
    ASSERT_NE(plugin, nullptr);
    auto* brush = find<game::Workshop_Tool_General>("tool_wash_brush");
    // The car's list and the plug-in's list are in the same order, so index i is one wheel in the
    // scene and its surface on the canvas side. Equal sizes are checked before they are paired.
    const auto& wheels = car()->script_Paint->script_Draw->list_WhellsInfo;
    ASSERT_EQ(plugin->wheels().size(), wheels.size());
    ASSERT_GE(wheels.size(), 2u);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(i);
        const drawplugin::PaintSurface& surface = *plugin->wheels()[i];
        // The centre texel stands for the wheel: its mud value is 255 before the stroke and 0
        // after it. The surface is a reference, so the second reading sees the brush's work.
        const int cx = surface.width() / 2, cy = surface.height() / 2;
        ASSERT_EQ(surface.plane(drawplugin::Layer::mud).at(cx, cy), 255) << "the wheel comes in dirty";
        const eng::Vec2 centre = wheels[i].dirtySR->worldBounds().center();
        // Measured anew for each wheel, while the brush may have glided back between the strokes.
        // The difference of tip and node does not depend on where the brush is.
        const eng::Vec3 tipOffset = brush->usingPoint->position() - brush->node().position();
        const eng::Vec3 finger = eng::Vec3{centre.x, centre.y, 0} - tipOffset;
        drag(finger + eng::Vec3{-0.05f, 0, 0}, finger + eng::Vec3{0.05f, 0, 0}, 6);
        EXPECT_EQ(surface.plane(drawplugin::Layer::mud).at(cx, cy), 0) << "the wheel under the brush stays dirty";
    }
}

TEST_F(CanvasPixels, AStickerLandsAtTheStampsFaceAndShowsWhereTheBodyAllows) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    ASSERT_TRUE(tapButton("Sticker", 60 * 12));
    ASSERT_TRUE(tapButton("Sticker2"));
    frames(60);
    ASSERT_NE(plugin, nullptr);
    auto* stamp = find<game::Workshop_Tool_General>("tool_sticker");
    ASSERT_NE(stamp, nullptr);
    // What a child sees of the canvas: not under the front layer's opaque parts, not under a wheel.
    const int id = car()->carID;
    const std::string frontPath = "Images/Cars/v_" + std::to_string(id) + "/v_front" + std::to_string(id) + ".bytes";
    const auto frontBytes = eng::Resources::current().readBytes(frontPath);
    ASSERT_TRUE(frontBytes) << frontPath;
    const auto front = eng::ImageCodec::decode(*frontBytes);
    // The front picture is read with the canvas's coordinates, which works only if both have the
    // same size.
    ASSERT_TRUE(front && front->width == body().width() && front->height == body().height());
    auto seen = [&](int x, int y) {
        // An alpha of 128 or more counts as opaque and hides the canvas. The window's glass and
        // other faint parts below that still let a sticker show.
        if (front->pixels[static_cast<std::size_t>(y) * front->width + x].a >= 128) return false;
        for (const auto& w : plugin->wheels()) {
            // A wheel is treated as a disc that fills the smaller side of its surface.
            const float r = 0.5f * static_cast<float>(std::min(w->width(), w->height()));
            // Takes a body texel to the wheel's own coordinates and then measures from its middle.
            // With the body at 100, the wheel at 150 and 80 wide, texel 90 gives 90 + 100 - 150 -
            // 40 = 0, the wheel's centre line.
            const float dx = static_cast<float>(x + body().x - w->x) - 0.5f * static_cast<float>(w->width());
            const float dy = static_cast<float>(y + body().y - w->y) - 0.5f * static_cast<float>(w->height());
            if (dx * dx + dy * dy <= r * r) return false;
        }
        return true;
    };
    const eng::Rect canvasRect = car()->script_Paint->script_Draw->ms_picture->worldBounds();
    soundsHeard.clear();
    struct Tap {
        const char* where;
        eng::Vec2 at; ///< the stamp's face, as a share of the canvas from its bottom-left
        bool atTheFace; ///< the body shows most of the sticker there
    };
    // The first place is free body, so the sticker must sit there exactly. At the other three
    // something covers the body at the stamp's face; there the sticker's place is left open, but
    // most of it has to be visible.
    for (const Tap tap : {Tap{"between the wheels", {0.49f, 0.42f}, true}, Tap{"over a wheel", {0.75f, 0.25f}, false},
                          Tap{"on the window", {0.45f, 0.8f}, false}, Tap{"over the arch", {0.2f, 0.4f}, false}}) {
        const eng::Vec3 face{canvasRect.x + tap.at.x * canvasRect.w, canvasRect.y + tap.at.y * canvasRect.h, 0};
        // The stamp's face is the point that matters, so the finger is moved by the offset between
        // the face and the stamp's node. It is read in each round, after the stamp has moved.
        const eng::Vec3 finger = face - (stamp->usingPoint->position() - stamp->node().position());
        const std::vector<eng::Color32> before = canvas();
        // A quick tap: down and up in the next frame, no move between.
        game.input.push(eng::InputEvent::down(0, worldPixel(finger)));
        frames(1);
        game.input.push(eng::InputEvent::up(0, worldPixel(finger)));
        frames(3);
        const std::vector<eng::Color32> now = canvas();
        int changed = 0, shown = 0;
        double sumX = 0, sumY = 0;
        for (int y = 0; y < body().height(); ++y)
            for (int x = 0; x < body().width(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(body().width()) + x;
                if (now[i] == before[i]) continue;
                // Sums the coordinates of the changed pixels. Divided by their number they give
                // the middle of what was added, without knowing the sticker's picture.
                ++changed, sumX += x, sumY += y;
                if (seen(x, y)) ++shown;
            }
        // Also keeps the later divisions by `changed` away from zero.
        ASSERT_GT(changed, 2000) << tap.where << ": no sticker";
        EXPECT_GT(shown, changed / 2) << tap.where << ": the sticker is mostly hidden";
        if (tap.atTheFace) {
            // The measured middle may be off by 24 texels, as a sticker's picture need not be even
            // around its centre and the body's edge can cut some of it.
            EXPECT_NEAR(sumX / changed, tap.at.x * static_cast<float>(body().width()), 24) << tap.where;
            EXPECT_NEAR(sumY / changed, tap.at.y * static_cast<float>(body().height()), 24) << tap.where;
        }
        EXPECT_TRUE(heard(game::SOUND_TYPE::painting_sticker)) << tap.where << ": a silent stamp";
        soundsHeard.clear();
        // A second between the taps lets the stamp return, so each round starts from the same
        // state.
        frames(60);
    }
}

TEST_F(CanvasPixels, AfterTheScreenChangesSizeWashingAndPaintLandUnderTheFinger) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(tapButton("Wisp"));
    frames(60);
    // The level stays loaded and the wisp chosen, so touch mapping and canvas have to follow the
    // new size in the middle of the stage.
    resize(1920, 1080); // fullscreen
    EXPECT_GT(strokeUnderTip("tool_wisp", 0.45f), 0.9f) << "washing after 1280x720 -> 1920x1080";
    // The next stroke runs 0.25 above the foot and not 0.45. On the band just washed nothing would
    // change any more, and the share would drop although the tip was right.
    resize(720, 1280); // turned to portrait
    EXPECT_GT(strokeUnderTip("tool_wisp", 0.25f), 0.9f) << "washing after 1920x1080 -> 720x1280";

    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12));
    ASSERT_TRUE(tapButton("Colour3"));
    frames(60);
    // The same two heights are used as for washing: the paint starts on a clean body, so both
    // bands are fresh again, and the second stroke avoids the colour of the first.
    resize(2560, 1080); // a wide window
    EXPECT_GT(strokeUnderTip("tool_paint_brush", 0.45f), 0.9f) << "painting after 720x1280 -> 2560x1080";
    resize(720, 1280);
    EXPECT_GT(strokeUnderTip("tool_paint_brush", 0.25f), 0.9f) << "painting after 2560x1080 -> 720x1280";
}

TEST_F(CanvasPixels, TheWispCleansOnlyItsBandAndPaintAndStickersStayOnTheBody) {
    goTo(LEVEL_TYPE::Introduction);
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->body(), nullptr);
    // Later indexes are worked out from the body's width and height, so the texture has to hold
    // exactly that many pixels.
    ASSERT_EQ(canvas().size(), static_cast<std::size_t>(body().width() * body().height()));

    // Washing: one level stroke of the wisp across the middle of the body.
    const eng::Vec3 middle = car()->node().parent()->position() + eng::Vec3{0, 0.35f, 0};
    ASSERT_TRUE(tapButton("Wisp"));
    frames(60);
    std::vector<eng::Color32> before = canvas();
    const eng::Vec3 from = middle + eng::Vec3{-0.5f, 0, 0}, to = middle + eng::Vec3{0.5f, 0, 0};
    drag(from, to, 40);
    // The stroke's length on the canvas (plug-in units are screen pixels over the index), within the body.
    const float strokeLength =
        std::min((worldPixel(to).x - worldPixel(from).x) / plugin->indexScreen(), static_cast<float>(body().width()));
    const drawplugin::A8Plane& dust = body().plane(drawplugin::Layer::dust);
    // The low marks start past the far end and the high marks at -1, so the first washed pixel
    // sets them all. A highRow still at -1 after the loop means that nothing was washed.
    int lowRow = body().height(), highRow = -1, lowX = body().width(), highX = -1, dusty = 0, area = 0;
    for (int y = 0; y < body().height(); ++y)
        for (int x = 0; x < body().width(); ++x) {
            if (body().shape().at(x, y) == 0) {
                ASSERT_EQ(dust.at(x, y), 0) << "dust outside the body at " << x << "," << y;
                continue;
            }
            ++area;
            // 255 is untouched dust. A lower value, even a slightly lower one, counts as reached
            // by the wisp and widens the band.
            if (dust.at(x, y) == 255) {
                ++dusty;
                continue;
            }
            lowRow = std::min(lowRow, y), highRow = std::max(highRow, y);
            lowX = std::min(lowX, x), highX = std::max(highX, x);
        }
    ASSERT_GE(highRow, 0) << "the wisp took no dust off";
    // One band no higher than the tool's stroke, along the body; the rest keeps its dust.
    EXPECT_LE(highRow - lowRow, static_cast<int>(plugin->strokeWidth() / plugin->indexScreen()));
    EXPECT_GE(static_cast<float>(highX - lowX), 0.3f * strokeLength); // less where the stroke crosses no body
    // The opposite bound: a wisp that cleaned the whole body would pass the checks that something
    // was washed, but not this one.
    EXPECT_GT(dusty, area / 2);
    const auto [washed, washedOutside] = changes(before);
    EXPECT_GT(washed, 0) << "the canvas does not show the wash";
    EXPECT_EQ(washedOutside, 0);

    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));

    // Painting: a brush stroke from well left of the car to well right of it, then a sticker.
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12));
    ASSERT_TRUE(tapButton("Colour3"));
    frames(60);
    // A fresh snapshot, so the difference holds the paint alone and not the washing before it.
    before = canvas();
    // The stroke begins and ends well beside the car. The tool paints along its whole way, and
    // whatever falls beyond the body's shape must not reach the canvas.
    drag(middle + eng::Vec3{-2.5f, 0, 0}, middle + eng::Vec3{2.5f, 0, 0}, 60);
    const auto [painted, paintedOutside] = changes(before);
    // More pixels than one full row, so a thin line or a few dots would not be enough.
    EXPECT_GT(painted, body().width()) << "the brush left no colour";
    {
        // The middle of the stroke shows the chosen colour itself.
        const eng::Color chosen = car()->script_Paint->GetPaintColor();
        const auto [mx, my] = texelUnder(middle);
        ASSERT_GE(mx, 0);
        const eng::Color32 at = canvas()[static_cast<std::size_t>(my) * static_cast<std::size_t>(body().width()) + mx];
        // The colour's parts run from 0 to 1 and the canvas's from 0 to 255, so 0.5 is expected
        // near 127.5. A difference of 2 leaves room for rounding and blending.
        EXPECT_NEAR(at.r, chosen.r * 255, 2);
        EXPECT_NEAR(at.g, chosen.g * 255, 2);
        EXPECT_NEAR(at.b, chosen.b * 255, 2);
    }
    EXPECT_EQ(paintedOutside, 0) << "colour outside the body";

    ASSERT_TRUE(tapButton("Sticker"));
    ASSERT_TRUE(tapButton("Sticker2"));
    frames(60);
    before = canvas();
    tapPixel(worldPixel(middle + eng::Vec3{0.1f, 0.1f, 0}));
    const auto [stuck, stuckOutside] = changes(before);
    EXPECT_GT(stuck, 0) << "no sticker on the canvas";
    EXPECT_EQ(stuckOutside, 0) << "sticker outside the body";
    const std::vector<eng::Color32> after = canvas();
    // Looks at the final canvas and not at differences: it is drawn over the body, so a pixel
    // outside the shape that is not fully transparent would cover the street or the wheels.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const int x = static_cast<int>(i) % body().width(), y = static_cast<int>(i) / body().width();
        if (body().shape().at(x, y) == 0) {
            ASSERT_EQ(after[i].a, 0) << "the canvas covers " << x << "," << y;
        }
    }
}

/// The canvas texture of a car object (the one over its body).
std::vector<eng::Color32> CanvasOf(game::Car_General* car) {
    // Reads the sprite on the car and not the plug-in, so it also works for the menu's car, which
    // nothing is drawing on. A missing car, renderer, sprite or texture gives an empty list.
    const eng::SpriteRenderer* sr = car && car->script_PaintSprites ? car->script_PaintSprites->canvas_SR.get() : nullptr;
    const eng::Texture* t = sr && sr->sprite ? sr->sprite->texture.get() : nullptr;
    return t ? std::vector<eng::Color32>(t->pixels().begin(), t->pixels().end()) : std::vector<eng::Color32>{};
}

TEST_F(CanvasPixels, APaintedCarComesBackInANewRunsMenuAndUnderTheNextIntroductionsDirt) {
    TempFolder folder;
    game::KeptCars store(folder.path());
    // The game now keeps its cars in the temporary folder. The current store is a plain pointer to
    // a local here, so the test ends by naming the game's own store again.
    game::KeptCars::setCurrent(&store);
    goTo(LEVEL_TYPE::Introduction);
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    const int id = car()->carID;
    ASSERT_TRUE(tapButton("Next")); // the automatic wash and the dryer clean the car
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    const eng::Vec3 middle = car()->node().parent()->position() + eng::Vec3{0, 0.35f, 0};
    ASSERT_TRUE(tapButton("PaintBrush", 60 * 12));
    ASSERT_TRUE(tapButton("Colour3"));
    frames(60);
    drag(middle + eng::Vec3{-2.5f, 0, 0}, middle + eng::Vec3{2.5f, 0, 0}, 60);
    ASSERT_TRUE(tapButton("Wheel"));
    ASSERT_TRUE(tapButton("Disk4"));
    frames(90);
    // Taken before Next is pressed. It is the measure for the rest of the test: the file, the
    // menu's car and the washed car are compared with it.
    const std::vector<eng::Color32> painted = canvas();
    // Keeping happens when the car leaves, not while it is painted.
    EXPECT_EQ(store.Find(id), nullptr) << "kept before the car left the workshop";
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Street, 60 * 10));

    // What a new run reads from the data folder is the canvas as the car left.
    game::KeptCars nextRun(folder.path());
    const game::KeptCanvas* kept = nextRun.Find(id);
    ASSERT_NE(kept, nullptr) << "nothing kept of car " << id;
    // Compared inside EXPECT_TRUE, so a failure prints its message and not two lists of many
    // thousand pixels.
    EXPECT_TRUE(kept->pixels == painted) << "the kept canvas is not the painted one";
    EXPECT_EQ(kept->disk, 4);
    // The second store, filled from the files, becomes the current one. What the menu shows from
    // now on therefore comes from disk and not from the first store's memory.
    game::KeptCars::setCurrent(&nextRun);

    // The menu makes a new object of the car: it shows the canvas and the disk.
    ASSERT_TRUE(tapButton("Back"));
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 300));
    frames(60);
    ASSERT_EQ(car()->carID, id);
    EXPECT_TRUE(CanvasOf(car()) == painted) << "the menu's car does not show the kept canvas";
    EXPECT_TRUE(car()->script_PaintSprites->canvas_SR->enabled());
    for (const auto& wheel : car()->script_Move->list_Whell) EXPECT_EQ(wheel->diskId, 4);

    // The next introduction dirties the car over its paint; the automatic wash shows the paint again.
    game::GameMainClass::instance->OnSceneLoad(LEVEL_TYPE::Introduction);
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    // The dirt has to be visible first; if the canvas were unchanged here, finding the paint after
    // the wash would show nothing.
    EXPECT_FALSE(canvas() == painted) << "the introduction left the car clean";
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Paint, 60 * 20));
    // The tools come once the dryer is done.
    for (int i = 0; i < 60 * 12 && button("PaintBrush")->ButtonState() != game::OBJECT_STATE::show; ++i) frames(1);
    const std::vector<eng::Color32> washed = canvas();
    ASSERT_EQ(washed.size(), painted.size());
    int differ = 0, inside = 0;
    for (std::size_t i = 0; i < washed.size(); ++i) {
        // The comparison is limited to fully opaque pixels, where the colour is the paint itself
        // and not a mix at an edge.
        if (painted[i].a != 255) continue;
        ++inside;
        if (std::abs(washed[i].r - painted[i].r) > 1 || std::abs(washed[i].g - painted[i].g) > 1 ||
            std::abs(washed[i].b - painted[i].b) > 1)
            ++differ;
    }
    EXPECT_GT(inside, 1000);
    // A channel may be off by 1 from rounding, and fewer than one pixel in a hundred may differ by
    // more. With 50,000 opaque pixels the sum must stay below 500.
    EXPECT_LT(differ, inside / 100) << "the washed car does not show the kept paint";
    game::KeptCars::setCurrent(&game.keptCars);
}

/// The level's component of that kind, or null.
template <class T> T* LevelComponent() {
    game::GameMainClass* l = game::GameMainClass::instance.get();
    return l ? l->node().getInChildren<T>(true) : nullptr;
}

TEST_F(LevelCases, TheStreetsCameraSavesAPhotoThatShowsTheCarAndNoButtons) {
    goTo(LEVEL_TYPE::Street);
    frames(60);
    auto* camera = LevelComponent<game::Street_PhotoButton>();
    ASSERT_NE(camera, nullptr);

    // A tap on the camera button: a photo file, the flash and the shutter.
    ASSERT_TRUE(tapButton("Camera"));
    ASSERT_EQ(game.photos.Newest().size(), 1u);
    EXPECT_TRUE(heard(game::SOUND_TYPE::camera_shutter));
    frames(60);
    // A second after the tap the flash is over. The next photo is taken without it.
    EXPECT_FALSE(camera->IsFlashing());

    // The file's pixels against the same moment without the car: they differ where the car is
    // and (the buttons not being in a photo) hardly anywhere else.
    ASSERT_TRUE(camera->TakePhoto());
    // Read back from the album's file, so saving and loading are part of what is compared.
    const auto photo = game.photos.Load(game.photos.Newest().front());
    ASSERT_TRUE(photo);
    // The car is switched off for one picture and on again with no frame stepped since the first
    // photo. Nothing else has moved, and a difference between the two can only come from the car.
    car()->node().setActive(false);
    const auto without = game::TakePhoto(game.world, *game::CameraController::instance->MainCamera());
    car()->node().setActive(true);
    ASSERT_TRUE(without);
    ASSERT_EQ(photo->pixels.size(), without->pixels.size());
    const eng::Rect body = car()->script_PaintSprites->bodyBack_SR->worldBounds();
    // The body's corners become pixels of the screen. The photo is read with the same coordinates,
    // x to the right and y upwards from the bottom row.
    const eng::Vec2 low = worldPixel({body.x, body.y, 0}), high = worldPixel({body.xMax(), body.yMax(), 0});
    int inside = 0, insideDiffer = 0, outside = 0, outsideDiffer = 0;
    for (int y = 0; y < photo->height; ++y)
        for (int x = 0; x < photo->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * photo->width + x;
            const bool differ = !(photo->pixels[i] == without->pixels[i]);
            const bool inCar = x >= low.x && x < high.x && y >= low.y && y < high.y;
            (inCar ? inside : outside) += 1;
            (inCar ? insideDiffer : outsideDiffer) += differ;
        }
    // More than half of the box must differ and not the whole of it, since the box of a car has
    // corners where the street shows in both pictures.
    EXPECT_GT(insideDiffer, inside / 2) << "the photo does not show the car";
    // Up to a twentieth may differ outside the box, because wheels and other parts reach beyond
    // the body's own sprite.
    EXPECT_LT(outsideDiffer, outside / 20) << "the photo shows more than the car's place";
    // No button in the photo: where the camera button's green ring is on the screen, the photo
    // shows the street.
    const eng::Vec3 ring = button("Camera")->node().position() + eng::Vec3{-0.13f, 0, 0};
    const eng::Vec2 at = game::CameraController::instance->GuiCamera()->worldToScreen(ring).xy();
    // Rows are counted from the bottom here as well, so the camera's pixel is used as an index
    // without turning it over.
    const eng::Color32 c = photo->pixels[static_cast<std::size_t>(at.y) * photo->width + static_cast<std::size_t>(at.x)];
    const eng::Color32 green{0x06, 0xD6, 0xA0, 255};
    // The sum of the three channel differences, at most 765. More than 60 means clearly another
    // colour than the ring's green.
    EXPECT_GT(std::abs(c.r - green.r) + std::abs(c.g - green.g) + std::abs(c.b - green.b), 60)
        << "the camera button is in the photo";
}

class Album : public LevelCases {
protected:
    game::Menu_Album* album() { return LevelComponent<game::Menu_Album>(); }
    // The album's panel gives its places in the GUI camera's world, as the buttons do, so they are
    // mapped with that camera.
    void tapUi(eng::Vec2 world) {
        tapPixel(game::CameraController::instance->GuiCamera()->worldToScreen({world.x, world.y, 0}).xy());
    }
    void SetUp() override {
        LevelCases::SetUp();
        // The game asks the service layer's gate; these tests answer with a gate of their own.
        EXPECT_TRUE(game::GrownUpGate::Available()) << "the game installs no grown-up's gate";
        // With no function set there is no gate, which is a state of its own: the delete and
        // start-again buttons are then not offered.
        game::GrownUpGate::ask = nullptr;
    }
    // The gate's function is static and in some tests refers to locals of the test. It is cleared
    // before the game is torn down, so it cannot be called after they are gone.
    void TearDown() override {
        game::GrownUpGate::ask = nullptr;
        LevelCases::TearDown();
    }
};

TEST_F(Album, TheMenusAlbumShowsTheNewestTwelveATapShowsOneLargeAndTheMenuWaits) {
    std::string why;
    // Fourteen photos of 8 by 6, which is 48 pixels each, two more than the panel shows. The
    // newest twelve are numbers 14 down to 3.
    for (int i = 1; i <= 14; ++i)
        ASSERT_TRUE(game.photos.Save({8, 6, std::vector<eng::Color32>(48, {static_cast<std::uint8_t>(i * 10), 90, 40, 255})}, why));
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    ASSERT_TRUE(tapButton("Album"));
    game::Menu_Album* a = album();
    ASSERT_TRUE(a->IsOpen());
    ASSERT_EQ(a->Listed().size(), game::PhotoAlbum::kShown);
    EXPECT_EQ(a->Listed(), game.photos.Newest()) << "not the newest first";
    EXPECT_EQ(a->Listed().front().filename(), "photo_000014.png");

    // The menu under the panel takes no taps.
    tapPixel(game::CameraController::instance->GuiCamera()->worldToScreen(button("Play")->node().position()).xy());
    frames(30);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_EQ(button("Play")->ButtonState(), game::OBJECT_STATE::show);

    tapUi(a->ThumbnailCentre(2));
    // Index 2 in a list that starts with the newest is photo 12. The index counts from 0, and -1
    // means that no photo is shown large.
    EXPECT_EQ(a->LargeIndex(), 2);
    EXPECT_FALSE(a->deleteArt->node().activeSelf()) << "a delete button without a gate";
    tapUi(a->ThumbnailCentre(0)); // the large photo: back to the thumbnails
    EXPECT_EQ(a->LargeIndex(), -1);
    tapUi(a->CloseCentre());
    EXPECT_FALSE(a->IsOpen());
    ASSERT_TRUE(tapButton("Play"));
    frames(60);
    // Play acts again once the panel is closed, so the lock on the menu has gone with it.
    EXPECT_EQ(button("Play")->ButtonState(), game::OBJECT_STATE::hide) << "the menu stays locked after the album";
}

TEST_F(Album, APhotoIsDeletedOnlyOnceTheGrownUpsGateIsAnswered) {
    std::string why;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(game.photos.Save({8, 6, std::vector<eng::Color32>(48, {200, 0, 0, 255})}, why));
    std::function<void()> answer;
    // This gate keeps the callback and does not call it. The test thereby stands between the
    // question and the answer and can look at the state in that moment.
    game::GrownUpGate::ask = [&answer](std::function<void()> passed) {
        answer = std::move(passed);
        return true;
    };
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    ASSERT_TRUE(tapButton("Album"));
    game::Menu_Album* a = album();
    // A copy of the path, since the panel's list changes when the photo is deleted.
    const std::filesystem::path newest = a->Listed().front();
    tapUi(a->ThumbnailCentre(0));
    ASSERT_EQ(a->LargeIndex(), 0);
    ASSERT_TRUE(a->deleteArt->node().activeSelf());
    tapUi(a->DeleteCentre());
    ASSERT_TRUE(answer) << "the gate was not asked";
    EXPECT_TRUE(std::filesystem::exists(newest)) << "deleted before the gate was answered";
    answer();
    EXPECT_FALSE(std::filesystem::exists(newest));
    // The deleted photo was the one shown large, so the panel has to return to the thumbnails,
    // where two of the three are left.
    EXPECT_EQ(a->LargeIndex(), -1);
    EXPECT_EQ(a->Listed().size(), 2u);
}

TEST_F(Album, AGrownUpStartsAKeptCarCleanAgainOnlyThroughTheGate) {
    TempFolder folder;
    game::KeptCars store(folder.path());
    game::KeptCars::setCurrent(&store);
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 200));
    frames(120);
    const int id = car()->carID;
    const eng::Texture* canvas = car()->script_PaintSprites->canvas_SR->sprite->texture.get();
    // Every pixel has the same strong colour, opaque also outside the body, so a canvas drawn by
    // the game itself would not pass for it.
    const std::vector<eng::Color32> magenta(canvas->pixels().size(), {255, 0, 255, 255});
    ASSERT_TRUE(store.Keep(id, canvas->width(), canvas->height(), magenta, -1));
    // The menu's car object was made before: a new menu makes it again, kept.
    game::GameMainClass::instance->OnSceneLoad(LEVEL_TYPE::Menu);
    ASSERT_TRUE(until(LEVEL_TYPE::Menu, 400));
    frames(120);
    ASSERT_TRUE(CanvasOf(car()) == magenta);
    game::ButtonGeneral* again = button("StartAgain");
    ASSERT_NE(again, nullptr);
    // The car is kept at this point, so the missing gate is the one reason for the button to stay
    // away.
    EXPECT_EQ(again->ButtonState(), game::OBJECT_STATE::hide) << "offered without a gate";

    std::function<void()> answer;
    game::GrownUpGate::ask = [&answer](std::function<void()> passed) {
        answer = std::move(passed);
        return true;
    };
    ASSERT_TRUE(tapButton("StartAgain"));
    ASSERT_TRUE(answer) << "the gate was not asked";
    ASSERT_EQ(car()->carID, id) << "the tap reached the car choice";
    // Asking alone changes nothing in the store; the car is forgotten when the callback runs.
    EXPECT_NE(store.Find(id), nullptr) << "started again before the gate was answered";
    answer();
    EXPECT_EQ(store.Find(id), nullptr);
    // A new store on the same folder reads the files. The check above covers the store in memory,
    // this one what the next run would find.
    EXPECT_EQ(game::KeptCars(folder.path()).Find(id), nullptr) << "the files stay";
    EXPECT_FALSE(car()->script_PaintSprites->canvas_SR->enabled());
    frames(60);
    // The gate still exists but the car is no longer kept: the button needs both.
    EXPECT_EQ(again->ButtonState(), game::OBJECT_STATE::hide) << "offered for a clean car";
    game::KeptCars::setCurrent(&game.keptCars);
}

TEST_F(CanvasPixels, AWashedCarSparklesPartByPartAndNextInvitesOnlyOnceAllIsClean) {
    goTo(LEVEL_TYPE::Introduction);
    ASSERT_TRUE(until(LEVEL_TYPE::Workshop_Wash, 60 * 60));
    auto* washing = find<game::Workshop_Action_Washing>("Action");
    auto* pulse = button("Next")->node().get<game::Pulse_Scale>();
    ASSERT_NE(washing, nullptr);
    ASSERT_NE(pulse, nullptr);
    // The tool follows the finger; its tip sits off the finger by the tool's own offset.
    auto scrub = [&](const char* button, const char* tool, std::vector<eng::Vec3> targets) {
        // Chooses the tool first, then measures its tip, and drags along the given points.
        ASSERT_TRUE(tapButton(button)) << button;
        frames(60);
        auto* t = find<game::Workshop_Tool_General>(tool);
        ASSERT_NE(t, nullptr) << tool;
        const eng::Vec3 tipOffset = t->usingPoint->position() - t->node().position();
        // The points are taken in pairs, start and end of a stroke: six points make three drags. A
        // single point left over at the end would be skipped.
        for (std::size_t i = 0; i + 1 < targets.size(); i += 2) drag(targets[i] - tipOffset, targets[i + 1] - tipOffset, 30);
    };
    // Rows over the whole body from the wheels' middles up (whichever car came), so the body is
    // washed clean while the wheels keep their grime; measured once the car stands in its place.
    for (int i = 0; i < 600 && button("Next")->ButtonState() != game::OBJECT_STATE::show; ++i) frames(1);
    // The rows are worked out from the car's place in the world, so a car still moving would be
    // scrubbed beside.
    ASSERT_FALSE(car()->script_Move->IsMove());
    const game::C_Draw& draw = *car()->script_Paint->script_Draw;
    const eng::Rect bodyBox = draw.ms_picture->worldBounds();
    std::vector<eng::Vec3> rows;
    // Rows 0.05 apart up to just over the top, close enough for the strokes to overlap. Each
    // starts and ends 0.05 beside the body, so the edges are covered too.
    for (float y = bodyBox.y + 0.2f; y <= bodyBox.yMax() + 0.02f; y += 0.05f) { // 0.2: over the wheels' middles
        rows.push_back({bodyBox.x - 0.05f, y, 0});
        rows.push_back({bodyBox.xMax() + 0.05f, y, 0});
    }
    scrub("Wisp", "tool_wisp", rows);
    frames(2);
    // The wisp has been over the whole body by now and took the dust, yet dirt counts as left
    // until the sprayer has followed.
    EXPECT_FALSE(heard(game::SOUND_TYPE::clean_ding)) << "foam alone does not make the car clean";
    EXPECT_FALSE(pulse->IsPlaying());
    scrub("Sprayer", "tool_sprayer", rows);
    // A second pass over the same rows takes what the first left behind.
    scrub("Sprayer", "tool_sprayer", rows);
    frames(2);
    ASSERT_TRUE(heard(game::SOUND_TYPE::clean_ding)) << "dirt left: " << body().dirtLeft();
    EXPECT_EQ(car()->script_Face->curFaceType, game::Car_Face::FACE_TYPE::happy);
    // Keeps the two steps apart: the body has had its sound and its happy face while the car as a
    // whole is not clean. A first row set lower would wash the wheels along and hide the
    // difference.
    ASSERT_FALSE(washing->IsCarClean()) << "the rows kept off the wheels";
    EXPECT_FALSE(pulse->IsPlaying()) << "a dirty wheel keeps Next quiet";
    std::vector<eng::Vec3> wheels;
    for (const auto& w : draw.list_WhellsInfo) {
        const eng::Vec2 c = w.dirtySR->worldBounds().center();
        // Three short strokes for each wheel, below, through and above its middle, each 0.3 long.
        // They are stored as pairs, so a wheel adds six points.
        for (float dy : {-0.08f, 0.0f, 0.08f}) {
            wheels.push_back({c.x - 0.15f, c.y + dy, 0});
            wheels.push_back({c.x + 0.15f, c.y + dy, 0});
        }
    }
    scrub("Brush", "tool_wash_brush", wheels);
    frames(2);
    EXPECT_TRUE(washing->IsCarClean());
    EXPECT_TRUE(pulse->IsPlaying()) << "Next invites once the body and every wheel are clean";
    ASSERT_TRUE(tapButton("Next"));
    frames(2);
    // The invitation ends with the press it asked for.
    EXPECT_FALSE(pulse->IsPlaying());
}

TEST_F(LevelCases, TheHintHandComesAfterSixQuietSecondsAndGoesAtTheFirstTouch) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    ASSERT_TRUE(tapButton("Wisp")); // the buttons are in: the hint may show
    auto* hint = workshop()->node().get<game::Hint_Hand>();
    ASSERT_NE(hint, nullptr);
    // Counted from the tap on the wisp: five seconds are under the six of quiet, and the two that
    // follow make seven, past it.
    frames(60 * 5);
    EXPECT_FALSE(hint->IsShowing()) << "five seconds is not stuck yet";
    frames(60 * 2);
    ASSERT_TRUE(hint->IsShowing());
    EXPECT_TRUE(hint->hand->activeInHierarchy());
    // The wisp is in hand: the hint drags it from where it waits towards the car.
    const eng::Vec3 start = hint->hand->position();
    frames(40);
    EXPECT_NE(hint->hand->position().x, start.x) << "the hand moves";
    // A tap on the free screen, away from the hand: the hint goes at a touch wherever it falls.
    tapPixel(worldPixel({0, 0.9f, 0}));
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(hint->hand->activeInHierarchy());
    // Three seconds after that tap are still under six. A wait that merely went on from before
    // would have brought the hand back by now.
    frames(60 * 3);
    EXPECT_FALSE(hint->IsShowing()) << "the wait starts again after a touch";
}

TEST_F(LevelCases, InTheCarChoiceTheHintHandTapsTheShownCar) {
    goTo(LEVEL_TYPE::Introduction);
    ASSERT_TRUE(tapButton("Back"));
    ASSERT_TRUE(until(LEVEL_TYPE::CarSelect, 400));
    auto* hint = game::GameMainClass::instance->node().get<game::Hint_Hand>();
    ASSERT_NE(hint, nullptr);
    frames(60 * 7);
    ASSERT_TRUE(hint->IsShowing());
    // The car is placed for the main camera and the hand for the GUI camera, so the car's position
    // is converted before the two are compared.
    const eng::Vec3 carOnUi = game::Hint_Hand::ToUi(car()->node().position());
    EXPECT_NEAR(hint->hand->position().x, carOnUi.x, 0.2f) << "the hand taps the car";
    // The hand only shows what to do. A tap of its own would have chosen the car and left this
    // level.
    EXPECT_EQ(level(), LEVEL_TYPE::CarSelect) << "the hint itself touches nothing";
}

TEST_F(LevelCases, TheBushRustlesAndTheTappedCarGiggles) {
    goTo(LEVEL_TYPE::Workshop_Wash);
    // Waiting for this button also gives the car time to drive in, so it stands in its place when
    // it is tapped below.
    ASSERT_TRUE(tapButton("Wisp"));
    auto* bush = workshop()->node().find("bush");
    ASSERT_NE(bush, nullptr);
    tapPixel(worldPixel(bush->position() + eng::Vec3{0, 0.2f, 0}));
    frames(2);
    EXPECT_TRUE(heard(game::SOUND_TYPE::bush_rustle));
    // The tap on the bush belongs to the bush alone. The same check also makes the giggle after
    // the second tap count, as it was not in the list before.
    EXPECT_FALSE(heard(game::SOUND_TYPE::car_giggle));
    tapPixel(worldPixel(car()->node().parent()->position() + eng::Vec3{0, 0.35f, 0}));
    frames(2);
    EXPECT_TRUE(heard(game::SOUND_TYPE::car_giggle));
}

} // namespace

