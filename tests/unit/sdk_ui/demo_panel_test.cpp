// The SDK demo panel on a started SDK: its grid, taps through its own camera, the banner gravity
// round and the quit question.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/ui_zanu.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

using namespace zanu;

namespace {

// Drives the panel the way a finger would: touch events go into the input queue, frames run, and
// the tests then read the panel's public fields. SetUp starts the SDK first, then builds a panel
// with a camera of its own, and Press turns a button name into a screen point through that camera.
// The panel, its language and its gravity live through a whole test, so each press builds on the
// state the one before it left.
class DemoPanel : public zanu::test::StartedSdk {
protected:
    UIZanu* panel = nullptr;
    void SetUp() override {
        StartedSdk::SetUp();
        eng::Node* n = world.createNode("UIZanu");
        n->setPosition({0, -20, 0});
        eng::Node* cam = n->createChild("Camera");
        cam->setLocalPosition({0, 0, -10});
        auto* camera = cam->add<eng::Camera>();
        camera->orthographicSize = 1;
        panel = n->add<UIZanu>();
        // The camera is handed over before the first frames run, so the panel already has it when
        // they do.
        panel->mc_camera = eng::Ref<eng::Camera>(camera);
        frames(2);
        ASSERT_EQ(panel->ml_buttonUI.size(), 20u); // 8 + 6 + 6 filled cells
    }
    void Press(EButtonName name) {
        const eng::Vec3 s = panel->mc_camera->worldToScreen(panel->Button(name)->node().position());
        input.push(eng::InputEvent::down(0, {s.x, s.y}));
        frames();
        input.push(eng::InputEvent::up(0, {s.x, s.y}));
        // A press is only finished some frames after the release. Waiting 0.3 s, 18 frames of 1/60
        // s, lets its effect arrive before the caller reads the panel.
        seconds(0.3f);
    }
};

} // namespace

TEST_F(DemoPanel, ButtonsFollowTheGridAndTheSettingsButtonShowsTheLanguage) {
    UIButton* rate = panel->Button(EButtonName::_RateApp);
    UIButton* quit = panel->Button(EButtonName::_AppQuit);
    EXPECT_EQ(rate->m_col, -1);
    EXPECT_EQ(rate->m_row, 0);
    // Columns are counted from the middle, -1 on the left and 1 on the right, and rows from the
    // top down. So row 7 must end up at a lower y than row 0.
    EXPECT_EQ(quit->m_col, 1);
    EXPECT_EQ(quit->m_row, 7);
    EXPECT_EQ(panel->Button(EButtonName::_Setting)->mh_text->text, "Setting (10)");
    EXPECT_EQ(rate->mh_text->text, "RateApp");
    EXPECT_GT(quit->node().position().x, rate->node().position().x);
    EXPECT_LT(quit->node().position().y, rate->node().position().y);
}

TEST_F(DemoPanel, GravityGoesRoundAndTheQuitQuestionHidesThePanelUntilAnswered) {
    std::vector<int> visited;
    for (int i = 0; i < 6; ++i) {
        Press(EButtonName::_BannerSetGravity);
        visited.push_back(static_cast<int>(panel->m_bannerGravity));
    }
    // Six presses visit each value from 0 to 5 exactly once, so a skipped or repeated gravity
    // fails here.
    EXPECT_EQ(visited, (std::vector<int>{5, 2, 0, 3, 4, 1}));

    Press(EButtonName::_AppQuitTry);
    EXPECT_FALSE(panel->m_isShowUI);
    LayoutAppQuit* dialog = LayoutAppQuit::_this();
    ASSERT_TRUE(dialog && dialog->_isShown());
    Press(EButtonName::_BannerShow); // the panel is hidden: its buttons take no taps
    input.push(eng::InputEvent::back());
    frames(2);
    EXPECT_FALSE(dialog->_isShown());
    EXPECT_TRUE(panel->m_isShowUI);
    // The back key closes the question as a refusal: the panel returns and no quit may have been
    // requested.
    EXPECT_FALSE(ZanuCenter::QuitRequested());
}
