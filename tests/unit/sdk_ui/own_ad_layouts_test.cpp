// The own-ad layouts on the SDK's UI camera in a started SDK: taps on an own banner and an own
// interstitial open their click links through the application, the interstitial's close works
// only after its countdown and reports once, and the banner's touch blockers follow the banner.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/ui_own_ad_layouts.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

namespace zanu::test {
namespace {

class FakeLoader : public IOnLoaderAdUnit {
public:
    std::shared_ptr<eng::Texture> icon = std::make_shared<eng::Texture>(64, 64);
    std::shared_ptr<eng::Texture> screen = std::make_shared<eng::Texture>(320, 180);
    std::string GetTitle() const override { return "Bubble Trucks"; }
    std::string GetDescription() const override { return "Wash the big trucks"; }
    std::shared_ptr<eng::Texture> GetIcon() const override { return icon; }
    std::shared_ptr<eng::Texture> GetScreen() const override { return screen; }
    std::shared_ptr<eng::Texture> GetScreenOnly() const override { return nullptr; }
};

class RecordingUnit : public IOnClientAdUnit {
public:
    std::vector<std::string> heard;
    void OnLoaded() override { heard.push_back("Loaded"); }
    void OnFailedToLoad(int, const std::string&) override { heard.push_back("Failed"); }
    void OnShowing() override { heard.push_back("Showing"); }
    void OnClicked() override { heard.push_back("Clicked"); }
    void OnClosed() override { heard.push_back("Closed"); }
    void OnDestroy() override { heard.push_back("Destroy"); }
    void OnRewarded() override { heard.push_back("Rewarded"); }
};

class OwnAdLayoutsTest : public StartedSdk {
protected:
    FakeLoader loader;
    RecordingUnit unit;
    UiOwnAdLayouts& layouts = UiOwnAdLayouts::Instance();

    void SetUp() override {
        StartedSdk::SetUp();
        OwnAdLayouts::SetUrlDomins("https://click.test");
    }
    /// A tap at a point in the layouts' own units (origin at the screen centre).
    void TapAt(eng::Vec2 local) {
        const eng::Vec3 camera = Layouts::_this()->_camera()->node().position();
        Tap(eng::Vec3{camera.x + local.x, camera.y + local.y, camera.z + 5});
    }
    bool BannerBlockers() const {
        ColliderForMainCameraGames* c = ColliderForMainCameraGames::_thisBlockers();
        return c && c->mh_colliderBanner_2D->node().activeSelf() && c->mh_colliderBanner_3D->node().activeSelf();
    }
};

TEST_F(OwnAdLayoutsTest, TheUiInstallsItsLayoutsAndTakesThemOutAgain) {
    EXPECT_EQ(&OwnAdLayouts::Get(), &layouts);
    layouts.Banner().Show(&loader, &unit, "/c/1");
    ASSERT_TRUE(layouts.BannerLayout()._isShown());
    // Drawn under the UI camera, so only that camera shows it.
    EXPECT_EQ(layouts.BannerLayout().node().parent(), &Layouts::_this()->_camera()->node());
    EXPECT_EQ(layouts.BannerLayout().node().layer(), Layouts::kLayer);
    Layouts::Release();
    EXPECT_NE(&OwnAdLayouts::Get(), &layouts);
    EXPECT_TRUE(unit.heard.empty()) << "the UI going away reports nothing";
}

TEST_F(OwnAdLayoutsTest, BannerTapOpensItsLinkAndTheBlockersFollowTheBanner) {
    EXPECT_FALSE(BannerBlockers());
    layouts.Banner().SetGravity(EGravity::TOP);
    layouts.Banner().Show(&loader, &unit, "/c/banner");
    PlainLayoutBanner& banner = layouts.BannerLayout();
    ASSERT_TRUE(banner._isShown());
    EXPECT_TRUE(banner._isStandard());
    EXPECT_TRUE(BannerBlockers());
    // The blockers lie over the banner at its gravity.
    ColliderForMainCameraGames* c = ColliderForMainCameraGames::_thisBlockers();
    EXPECT_GT(c->mh_colliderBanner_2D->node().localPosition().y, 0.0f);
    EXPECT_GT(banner._center().y, 0.0f);

    TapAt(banner._center());
    EXPECT_EQ(unit.heard, (std::vector<std::string>{"Clicked"}));
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0].url, "https://click.test/c/banner");
    EXPECT_TRUE(banner._isShown()) << "the ad stays on screen after a click";
    // A tap beside the banner opens nothing.
    TapAt({0, -0.5f});
    EXPECT_EQ(app.openedUrls().size(), 1u);

    layouts.Banner().Hide();
    EXPECT_FALSE(banner._isShown());
    EXPECT_FALSE(BannerBlockers());
}

TEST_F(OwnAdLayoutsTest, ABannerWithoutPicturesStaysHiddenAndBlocksNothing) {
    loader.icon.reset();
    loader.screen.reset();
    layouts.Banner().Show(&loader, &unit, "/c/banner");
    EXPECT_FALSE(layouts.BannerLayout()._isShown());
    EXPECT_FALSE(BannerBlockers());
    EXPECT_TRUE(unit.heard.empty());
}

TEST_F(OwnAdLayoutsTest, InterstitialClosesOnlyAfterItsCountdownAndReportsOnce) {
    layouts.Interstitial().Show(&loader, &unit, "/c/inter", 3);
    PlainLayoutInterstitial& card = layouts.InterstitialLayout();
    ASSERT_TRUE(card._isShown());
    EXPECT_GE(PlainLayoutInterstitial::kCloseSize, 0.22f);
    // Before the countdown ends a tap on the close corner does nothing.
    seconds(2.5f);
    TapAt(card._closeCenter());
    EXPECT_TRUE(card._isShown());
    EXPECT_TRUE(unit.heard.empty());
    // The install button opens the link; the card stays.
    TapAt(card._installCenter());
    EXPECT_EQ(unit.heard, (std::vector<std::string>{"Clicked"}));
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0].url, "https://click.test/c/inter");
    EXPECT_TRUE(card._isShown());

    seconds(1.0f);
    ASSERT_TRUE(card._isCloseEnabled());
    TapAt(card._closeCenter());
    EXPECT_FALSE(card._isShown());
    EXPECT_EQ(unit.heard, (std::vector<std::string>{"Clicked", "Closed", "Showing", "Destroy"}));
    // The unit is forgotten: a second close and a later hide report nothing more.
    TapAt(card._closeCenter());
    layouts.Interstitial().Hide();
    EXPECT_EQ(unit.heard.size(), 4u);
}

TEST_F(OwnAdLayoutsTest, APortraitInterstitialKeepsItsInstallButtonOffTheIconAndOnScreen) {
    eng::Screen::setSize(720, 1280);
    layouts.Interstitial().Show(&loader, &unit, "/c/inter", 3);
    PlainLayoutInterstitial& card = layouts.InterstitialLayout();
    ASSERT_TRUE(card._isShown());
    const eng::Vec2 view = AdOverlay::ViewSize();
    const eng::Vec2 install = card._installCenter();
    EXPECT_LE(std::abs(install.x) + 0.3f, view.x / 2) << "the install button leaves the screen";
    const eng::SpriteRenderer* icon = card.node().find("Icon")->get<eng::SpriteRenderer>();
    ASSERT_NE(icon, nullptr);
    for (const eng::Vec2 corner : {eng::Vec2{-0.3f, -0.12f}, eng::Vec2{0.3f, -0.12f}, eng::Vec2{-0.3f, 0.12f},
                                   eng::Vec2{0.3f, 0.12f}, eng::Vec2{0, 0}})
        EXPECT_FALSE(AdOverlay::Hit(*icon, install + corner)) << "the install button covers the icon";
    seconds(3.1f);
    TapAt(install);
    EXPECT_EQ(unit.heard, (std::vector<std::string>{"Clicked"}));
}

TEST_F(OwnAdLayoutsTest, AGoneUnitIsForgottenWithoutAReport) {
    layouts.Banner().Show(&loader, &unit, "/c/banner");
    layouts.Interstitial().Show(&loader, &unit, "/c/inter", 3);
    layouts.Forget(&unit);
    EXPECT_FALSE(layouts.BannerLayout()._isShown());
    EXPECT_FALSE(layouts.InterstitialLayout()._isShown());
    EXPECT_FALSE(BannerBlockers());
    EXPECT_TRUE(unit.heard.empty());
}

} // namespace
} // namespace zanu::test
