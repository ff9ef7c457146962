// The running game, built as the program builds it, driven by touches through
// the engine input: the demo levels' switch order, the fade between them, the
// back button and the exit, which asks through the SDK's quit dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/flow/game_main_class.h"
#include "game/flow/level_prefab_controller.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layouts.h"
#include "tests/support/headless_game.h"

namespace {

using game::LEVEL_TYPE;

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
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.step(1.0f / 60.0f);
            record.push_back({level(), cover()});
        }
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

} // namespace
