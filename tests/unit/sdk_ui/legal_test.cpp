// The legal page in the settings panel: the document scrolls by dragging within its limits, a
// drag is never a tap, and the link opens the document on the site.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/frame_legal.h"
#include "sdk/ui/frame_legal_details.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layout_settings.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

using namespace zanu;

namespace {

class LegalPage : public zanu::test::StartedSdk {
protected:
    FrameLegalDetails* details = nullptr;

    void SetUp() override {
        StartedSdk::SetUp();
        LayoutSettings* panel = LayoutSettings::Create();
        ASSERT_NE(panel, nullptr);
        panel->Show(nullptr, nullptr);
        seconds(2); // the fade in; the gate is passed by hand below
        Frames::_this()->Show(panel->mc_frameLegal.get());
        FrameLegal* legal = FrameLegal::_this();
        ASSERT_EQ(Frames::_this()->_frameActive(), legal);
        details = legal->mc_frameLegalDetails.get();
    }
    void Open(const char* button) {
        Tap(*FrameLegal::_this()->node().find(std::string("Buttons/") + button));
        seconds(1.2f);
        ASSERT_TRUE(details->node().activeSelf());
    }
    /// A world point `offset` from the UI camera's centre.
    eng::Vec3 Screen(eng::Vec2 offset) const {
        const eng::Vec3 c = Layouts::_this()->_camera()->node().position();
        return {c.x + offset.x, c.y + offset.y, 0};
    }
    void Drag(eng::Vec3 from, float dy, int steps = 10) {
        auto screen = [](eng::Vec3 w) { return Layouts::_this()->_camera()->worldToScreen(w).xy(); };
        input.push(eng::InputEvent::down(0, screen(from)));
        frames();
        for (int i = 1; i <= steps; ++i) {
            input.push(eng::InputEvent::move(0, screen(from + eng::Vec3{0, dy * i / steps, 0})));
            frames();
        }
        input.push(eng::InputEvent::up(0, screen(from + eng::Vec3{0, dy, 0})));
        frames();
    }
    float ContentY() const { return details->mc_scroll->mh_transScroll->localPosition().y; }
    eng::Node& Link() const { return *details->mh_transBodyLink; }
};

} // namespace

TEST_F(LegalPage, TheDocumentScrollsWithinItsLimitsAndADragIsNoTap) {
    Open("PrivacyPolicy");
    EXPECT_NE(details->mh_textBody->text.find("Privacy policy"), std::string::npos);
    const float top = ContentY();
    Drag(Screen({0, 0}), -0.5f); // down at the top: nothing moves
    EXPECT_FLOAT_EQ(ContentY(), top);
    for (int i = 0; i < 20; ++i) Drag(Screen({0, -0.6f}), 1.2f); // far up: stops with the link in view
    const float reference = details->mc_scroll->mh_transFrameLegalDetails->position().y;
    EXPECT_GE(Link().position().y - 0.21f, reference - 0.01f);
    EXPECT_LT(Link().position().y, reference + 1.4f); // at most one move past the limit
    EXPECT_TRUE(app.openedUrls().empty());

    // A press that starts on the text and ends on the link opens nothing.
    const eng::Vec3 link = Link().position();
    Drag(link + eng::Vec3{0, 0.3f, 0}, -0.3f);
    seconds(0.5f);
    EXPECT_TRUE(app.openedUrls().empty());
    // One that starts and ends on the link opens the document on the site.
    Tap(Link().position());
    seconds(0.5f);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    const std::string site = ZanuCenter::_thisExtra()->_urlYourSite();
    EXPECT_EQ(app.openedUrls()[0].url, site + "/policy");
}

TEST_F(LegalPage, TermsOpenTheirOwnLinkAndBackReturnsToTheLegalPage) {
    Open("TermsOfUse");
    EXPECT_NE(details->mh_textBody->text.find("Terms of use"), std::string::npos);
    for (int i = 0; i < 20; ++i) Drag(Screen({0, -0.6f}), 1.2f);
    Tap(Link().position());
    seconds(0.5f);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0].url, ZanuCenter::_thisExtra()->_urlYourSite() + "/terms");
    Tap(details->mc_ysButBack.m_spRen->node());
    seconds(1.0f);
    EXPECT_FALSE(details->node().activeSelf());
    EXPECT_TRUE(FrameLegal::_this()->m_isHitTest);
}
