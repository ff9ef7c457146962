// Layouts: orientation switching, the view registry, taps on the UI camera, text measuring.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/font_locator.h"
#include "sdk/ui/fader.h"
#include "tests/unit/sdk_ui/ui_fixture.h"

using namespace zanu;
using zanu::test::UiTest;

namespace {

// A view that writes down each language and orientation call it gets, so the tests can compare
// what Layouts told it and in which order. The view is registered with Layouts, which then passes
// on changes of orientation and language, and a tap travels from the UI camera to a button and,
// after the press has run, to the view's OnClick. Each test calls Start itself, because the screen
// size and the first orientation it passes decide what a view hears on registering.
class RecordingView : public AView {
public:
    std::vector<std::string> calls;
    int clicks = 0;
    void OnClick(AButton&) override { ++clicks; }
    void SetLanguage(int id) override { calls.push_back("language " + std::to_string(id)); }
    void SetOrientationPortrait() override { calls.push_back("portrait"); }
    void SetOrientationLandscape() override { calls.push_back("landscape"); }
};

class LayoutsTest : public UiTest {
protected:
    // Registering already calls the view, so its list is not empty on return. A test that wants
    // only later calls has to clear it.
    RecordingView* AddView() {
        eng::Node* n = layouts->_camera()->node().createChild("view");
        auto* v = n->add<RecordingView>();
        Layouts::AddFrameSetOrientation(v);
        return v;
    }
};

} // namespace

TEST_F(LayoutsTest, UpsideDownStartsPortraitAndOnlyAFamilyChangeLaysOutAgain) {
    Start(720, 1280, 2);
    RecordingView* v = AddView();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"language 10", "portrait"}));
    // Half the screen height is 1 unit, so half the width is 720 / 1280 = 0.5625 and the left edge
    // lies at -0.5625.
    EXPECT_NEAR(layouts->_xLeft(), -720.0f / 1280.0f, 1e-5f);
    v->calls.clear();

    // The screen takes its new size before the orientation is reported, because the layout made by
    // that report has to fit it: 2 x 1280 / 720 = 3.556 wide.
    SetScreen(1280, 720);
    layouts->ChangeOrientation(4); // landscape right
    EXPECT_EQ(v->calls, (std::vector<std::string>{"landscape"}));
    EXPECT_NEAR(layouts->_screenFullSize().x, 2 * 1280.0f / 720.0f, 1e-4f);
    layouts->ChangeOrientation(3); // same family: stored, nothing laid out
    layouts->ChangeOrientation(5); // ignored
    // The 3 was stored although nothing was laid out, and the 5 after it did not replace it.
    EXPECT_EQ(Layouts::_eScreenOrientation(), 3);
    EXPECT_EQ(v->calls, (std::vector<std::string>{"landscape"}));
}

TEST_F(LayoutsTest, UnknownStartGetsPortraitAndTheFirstReportOnlyStores) {
    Start(1280, 720, 0);
    RecordingView* v = AddView();
    EXPECT_EQ(v->calls, (std::vector<std::string>{"language 10"})); // no orientation call
    layouts->ChangeOrientation(1);
    // Going from unknown to portrait adds no call, so the language call is still the only one. The
    // change to landscape is the first to reach the view.
    EXPECT_EQ(v->calls.size(), 1u);
    layouts->ChangeOrientation(3);
    EXPECT_EQ(v->calls.back(), "landscape");
    layouts->SetLanguage(30);
    EXPECT_EQ(v->calls.back(), "language 30");
}

TEST_F(LayoutsTest, OrientationRebuildsTheSharedSprites) {
    Start(720, 1280, 1);
    const auto portrait = layouts->_exit();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FLOAT_EQ(portrait->pixelsPerUnit, 940);
    EXPECT_EQ(layouts->_rect_180_angle_0_pivol_topLeft()->border.left, 60);
    EXPECT_EQ(layouts->_rect_180_angle_0_pivol_topLeft()->pivot, (eng::Vec2{0, 1}));
    layouts->ChangeOrientation(3);
    // The sprite is a new object after the change, so code that keeps the earlier pointer goes on
    // using the portrait one.
    EXPECT_NE(layouts->_exit(), portrait);
    EXPECT_FLOAT_EQ(layouts->_exit()->pixelsPerUnit, 640);
}

TEST_F(LayoutsTest, ATapReachesTheViewAfterThePressAndASecondTapMeanwhileIsDropped) {
    Start();
    RecordingView* v = AddView();
    eng::Node* buttonNode = v->node().createChild("button");
    buttonNode->setLocalPosition({0.5f, 0.2f, 3});
    buttonNode->setLayer(Layouts::kLayer);
    // The box reaches 0.2 to either side of the button's centre, so the later tap one unit to the
    // right is clearly outside.
    buttonNode->add<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.2f});
    auto* button = buttonNode->add<AButtonSetting>();
    frames();
    const eng::Vec2 at = ScreenOf(buttonNode->position());

    Tap(at);
    EXPECT_TRUE(button->_isClickRunning());
    // Five frames are well inside the 14 the press takes, so the second tap meets a button that is
    // still busy.
    frames(5);
    Tap(at); // during the press: dropped
    frames(20);
    EXPECT_EQ(v->clicks, 1); // 1/4.44 s = 14 frames after the touch
    EXPECT_FALSE(button->_isClickRunning());
    // The button has to be back at full size once its press is over, or its scale would drift with
    // each tap.
    EXPECT_EQ(buttonNode->localScale(), (eng::Vec3{1, 1, 1}));

    Tap(ScreenOf(buttonNode->position() + eng::Vec3{1, 0, 0})); // beside it: nothing
    frames(20);
    EXPECT_EQ(v->clicks, 1);

    Fader::_this()->StartingTo50(nullptr); // the active fader lies in front and takes the tap
    frames();
    Tap(at);
    frames(20);
    EXPECT_EQ(v->clicks, 1);
}

TEST_F(LayoutsTest, TextWidthIsThatOfTheWidestWord) {
    Start();
    eng::Node* n = world.createNode("caption");
    auto* text = n->add<eng::TextMesh>();
    text->font = Layouts::Font();
    ASSERT_NE(text->font, nullptr);
    text->fontSize = 40;
    text->characterSize = 0.05f;
    EXPECT_EQ(layouts->GetTextMeshWidth(*text), 0);
    text->text = "More games here";
    float more = 0;
    for (char c : std::string("games")) more += text->characterAdvance(static_cast<char32_t>(c));
    // "games" is the widest of the three words, so the sum of its advances is the expected width.
    // The whole line, with its spaces, must come out wider.
    EXPECT_FLOAT_EQ(layouts->GetTextMeshWidth(*text), more);
    EXPECT_LT(layouts->GetTextMeshWidth(*text), text->measureWidth(text->text));
}
