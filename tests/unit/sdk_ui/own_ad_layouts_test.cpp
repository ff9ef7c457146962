// The own-ad layouts on the SDK's UI camera in a started SDK: the banner's size, position and
// variant, the interstitial's countdown, taps and close, the server's image sizes, the click base,
// the touch blockers that follow the banner, a gone unit forgotten without a report, and the
// parental gate before every tap that would open an ad's link.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/unseen_own_ad_layouts.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/thread_timer.h"
#include "plugins/zanu/desktop_ad_view.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layout_banner.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/layout_interstitial.h"
#include "sdk/ui/layout_reward.h"
#include "sdk/ui/ui_own_ad_layouts.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

namespace zanu::test {
namespace {

// The tests show own ads through one UiOwnAdLayouts instance, tap them through the UI camera and
// read the outcome from two logs: the links the application recorded and the callbacks the ad unit
// heard. FakeLoader supplies the texts and pictures, RecordingUnit keeps the callbacks in order,
// and the fixture turns positions on the UI into taps. With the link guard on, a tap first brings
// up the parental gate, and the link and the "Clicked" report follow only a right answer. Click
// base, picture sizes and the guard are static state, so the fixture puts them into a known
// condition around each test. Loops that reuse the one unit clear its log and call Forget before
// the next pass.
class FakeLoader : public IOnLoaderAdUnit {
public:
    std::shared_ptr<eng::Texture> icon = std::make_shared<eng::Texture>(64, 64);
    std::shared_ptr<eng::Texture> screen = std::make_shared<eng::Texture>(320, 180);
    // Null by default, so the banner builds its standard variant from icon and screen. The variant
    // test fills it to get the single-image banner.
    std::shared_ptr<eng::Texture> single;
    std::string GetTitle() const override { return "Bubble Trucks"; }
    std::string GetDescription() const override { return "Wash the big trucks"; }
    std::shared_ptr<eng::Texture> GetIcon() const override { return icon; }
    std::shared_ptr<eng::Texture> GetScreen() const override { return screen; }
    std::shared_ptr<eng::Texture> GetScreenOnly() const override { return single; }
};

class RecordingUnit : public IOnClientAdUnit {
public:
    // Callbacks in the order they came. Tests compare the whole list, so an extra, missing or
    // misplaced report fails them; the arguments of OnFailedToLoad are not kept.
    std::vector<std::string> heard;
    void OnLoaded() override { heard.push_back("Loaded"); }
    void OnFailedToLoad(int, const std::string&) override { heard.push_back("Failed"); }
    void OnShowing() override { heard.push_back("Showing"); }
    void OnClicked() override { heard.push_back("Clicked"); }
    void OnClosed() override { heard.push_back("Closed"); }
    void OnDestroy() override { heard.push_back("Destroy"); }
    void OnRewarded() override { heard.push_back("Rewarded"); }
};

using Heard = std::vector<std::string>;

class OwnAdLayoutsTest : public StartedSdk {
protected:
    FakeLoader loader;
    RecordingUnit unit;
    // Bound while the fixture is constructed, before SetUp starts the SDK. The first test checks
    // that the started SDK has installed this same object.
    UiOwnAdLayouts& layouts = UiOwnAdLayouts::Instance();

    void SetUp() override {
        // The SDK must be up before the ad settings below. A failed ASSERT in the base SetUp
        // returns only from that function, so these lines run even then.
        StartedSdk::SetUp();
        LayoutAdUnits::SetUrlDomins("https://click.test");
        // Sizes are static: without this, numbers given to Set in an earlier test would scale this
        // test's pictures.
        LayoutAdUnits::ForgetSizes();
    }
    void TearDown() override {
        LayoutAdUnits::ForgetSizes();
        // Some tests switch the guard off. Restoring it here lets each test begin with guarded
        // links, as the gate tests expect.
        LayoutParentalGate::SetGuardsLinks(true);
    }
    /// A tap at a point in the UI camera's local units (origin at the screen centre).
    void TapAt(eng::Vec2 local) {
        // The camera's world position is added because Tap takes a world point and projects it
        // back with worldToScreen. The 5 on z moves the point off the camera's own plane. The
        // screen is 2 units high, so {0, -0.5} lies halfway between the centre and the bottom
        // edge.
        const eng::Vec3 camera = Layouts::_this()->_camera()->node().position();
        Tap(eng::Vec3{camera.x + local.x, camera.y + local.y, camera.z + 5});
    }
    /// A node's position in the UI camera's local units.
    static eng::Vec2 Local(const eng::Node& n) {
        // The inverse of TapAt: its result can be passed straight back as a tap position. Depth is
        // dropped.
        const eng::Vec3 p = n.position(), c = Layouts::_this()->_camera()->node().position();
        return {p.x - c.x, p.y - c.y};
    }
    bool BannerBlockers() const {
        // True only with both the 2D and the 3D collider active; a missing blockers object also
        // counts as false.
        ColliderForMainCameraGames* c = ColliderForMainCameraGames::_thisBlockers();
        return c && c->mh_colliderBanner_2D->node().activeSelf() && c->mh_colliderBanner_3D->node().activeSelf();
    }
    LayoutBanner& ShownBanner(const std::string& url = "/c/banner") {
        layouts.Banner().Show(&loader, &unit, url);
        // Read after Show, because the layout object does not exist before its first use.
        return *LayoutBanner::_this();
    }
    LayoutInterstitial& ShownCard(int timeShow = 3) {
        layouts.Interstitial().Show(&loader, &unit, "/c/inter", timeShow);
        return *LayoutInterstitial::_this();
    }
    // The size the renderer draws at, in UI units, not the texture's pixels.
    static eng::Vec2 Drawn(const YImage& image) { return image.m_spRen->size; }
    // Screen and Device each hold their own size, so both change before the layouts are told to
    // rearrange themselves. Nothing turns the screen back within a test, which is why the loops
    // run landscape first; the fixture's constructor restores 1280 x 720 for the next test.
    void TurnToPortrait() {
        eng::Screen::setSize(720, 1280);
        eng::Device::instance().setScreenSize(720, 1280);
        Layouts::_this()->ChangeOrientation(1);
    }
};

TEST_F(OwnAdLayoutsTest, TheUiInstallsItsLayoutsAndTakesThemOutAgain) {
    EXPECT_EQ(&OwnAdLayouts::Get(), &layouts);
    EXPECT_EQ(LayoutBanner::_this(), nullptr) << "made on first use only";
    LayoutBanner& banner = ShownBanner();
    ASSERT_TRUE(banner._isShown());
    // The cast gives the address of the interface part of the object, which is what Banner()
    // returns a reference to.
    EXPECT_EQ(&layouts.Banner(), static_cast<ILayoutBanner*>(&banner)) << "made once";
    // Drawn under the UI camera, so only that camera shows it.
    EXPECT_EQ(banner.node().parent(), &Layouts::_this()->_camera()->node());
    EXPECT_EQ(banner.node().layer(), Layouts::kLayer);
    ASSERT_NE(LayoutBannerFon::_this(), nullptr) << "the background exists from Layouts::Init on";
    // The banner reference is not used after this call, since the singleton behind it is expected
    // to be gone.
    Layouts::Release();
    EXPECT_NE(&OwnAdLayouts::Get(), &layouts);
    EXPECT_EQ(LayoutBanner::_this(), nullptr);
    EXPECT_TRUE(unit.heard.empty()) << "the UI going away reports nothing";
}

// The expected numbers all follow from h = 0.15: the width is 6.4 x 0.15 = 0.96, so a banner at a
// side has its centre 0.48 in from that edge. The screen runs from -1 to 1 vertically, so a banner
// at the top has its lower edge at 1 - 0.15 = 0.85.
TEST_F(OwnAdLayoutsTest, TheBannerIsSixAndAHalfHeightsWideAtItsGravity) {
    LayoutBanner& banner = ShownBanner();
    const float h = 0.15f, xLeft = Layouts::_this()->_xLeft();
    const struct {
        EGravity gravity;
        float centerX, bottom;
    } cases[] = {
        {EGravity::BOTTOM_LEFT, xLeft + 0.48f, -1},
        {EGravity::BOTTOM_RIGHT, -xLeft - 0.48f, -1},
        {EGravity::TOP_LEFT, xLeft + 0.48f, 1 - h},
        {EGravity::TOP, 0, 1 - h},
        {EGravity::BOTTOM, 0, -1},
    };
    // The gravity is set before Layout because Layout reads it. BOTTOM is the last row, so the
    // checks after the loop see a banner at the bottom.
    for (const auto& c : cases) {
        VariDar::_this()->BannerSetGravity(c.gravity); // the facade's gravity: the layout reads it back
        banner.Layout(h);
        EXPECT_NEAR(banner._center().x, c.centerX, 1e-4f) << static_cast<int>(c.gravity);
        // _center() is the middle, so half the height is taken off to get the lower edge: at the
        // top 0.925 - 0.075 = 0.85, at the bottom -0.925 - 0.075 = -1.
        EXPECT_NEAR(banner._center().y - 0.5f * h, c.bottom, 1e-4f) << static_cast<int>(c.gravity);
        // The background strip follows to the same edge.
        EXPECT_NEAR(Local(*LayoutBannerFon::_thisFon()->mh_trans).y, c.bottom, 1e-4f) << static_cast<int>(c.gravity);
    }
    EXPECT_NEAR(Drawn(banner.mh_spRenBackground).x, 0.96f, 1e-4f);
    EXPECT_NEAR(Drawn(banner.mh_spRenBackground).y, 0.15f, 1e-4f);
    // The tap area is as wide as the drawn background, so the ends of the banner take taps too.
    EXPECT_NEAR(banner.mh_coll2DRedirect->size.x, 0.96f, 1e-4f);
    EXPECT_EQ(banner.mh_textTitle->fontSize, 19) << "0.15 x 130 = 19.5, truncated";
    EXPECT_EQ(banner.mh_textTitle->text, "Bubble Trucks");
    EXPECT_EQ(banner.mh_textButtonInstall->text, "Install") << "the caption comes from the locale file";
    // Each picture is one banner-height tall, and the install button ends the banner on the right.
    EXPECT_NEAR(Drawn(banner.mh_spRenIcon).y, h, 1e-4f);
    EXPECT_NEAR(Drawn(banner.mh_spRenScreen).y, h, 1e-4f);
    EXPECT_NEAR(Drawn(banner.mh_spRenButtonInstall).y, h, 1e-4f);
    // 3.2 x 0.15 = 0.48, which is half the 0.96 width measured from the banner's middle.
    EXPECT_NEAR(banner.mh_spRenButtonInstall.m_spRen->node().localPosition().x, 3.2f * h, 1e-4f);
    // Other values leave it where it is.
    const eng::Vec2 before = banner._center();
    banner.SetGravity(static_cast<EGravity>(9));
    EXPECT_EQ(banner._center().x, before.x);
}

TEST_F(OwnAdLayoutsTest, TheBannerVariantFollowsTheImagesItHas) {
    auto single = std::make_shared<eng::Texture>(640, 100);
    // The first three flags say which pictures the loader has, the last two what must come of it.
    // In the last row nothing is shown, so its standard flag is not checked.
    const struct {
        bool icon, screen, single;
        bool shown, standard;
    } cases[] = {
        {true, true, false, true, true},
        {true, true, true, true, true}, // the standard variant wins over a single image
        {false, false, true, true, false},
        {true, false, true, true, false},
        {false, false, false, false, false},
    };
    // Icon and screenshot together give the standard variant. If either is missing, the single
    // image is used, even when an icon is there, and without a single image the banner must be
    // hidden.
    for (const auto& c : cases) {
        FakeLoader l;
        if (!c.icon) l.icon.reset();
        if (!c.screen) l.screen.reset();
        if (c.single) l.single = single;
        // A complete ad goes up first, so in the last row the banner has to take down something
        // visible and not merely stay hidden.
        layouts.Banner().Show(&loader, &unit, "/c/before"); // an ad shown before
        layouts.Banner().Show(&l, &unit, "/c/banner");
        LayoutBanner& banner = *LayoutBanner::_this();
        EXPECT_EQ(banner._isShown(), c.shown) << c.icon << c.screen << c.single;
        EXPECT_EQ(BannerBlockers(), c.shown) << "the blockers follow the banner";
        if (c.shown) {
            EXPECT_EQ(banner._isStandard(), c.standard) << c.icon << c.screen << c.single;
        }
        // The banner is taken down while this row's loader still exists, and the next row starts
        // with nothing shown.
        layouts.Banner().Destroy();
    }
    // Covers all rows: neither showing, replacing, refusing nor destroying a banner reports to the
    // unit.
    EXPECT_TRUE(unit.heard.empty());
}

TEST_F(OwnAdLayoutsTest, BannerTapOpensItsLinkAndTheBannerStays) {
    LayoutParentalGate::SetGuardsLinks(false); // a studio outside the children's section: links open at once
    LayoutBanner& banner = ShownBanner();
    // Moves a banner that is already up, so the blockers and the tap area have to follow without
    // another Show. A positive y below means the upper half of the screen.
    layouts.Banner().SetGravity(EGravity::TOP);
    ColliderForMainCameraGames* c = ColliderForMainCameraGames::_thisBlockers();
    EXPECT_GT(c->mh_colliderBanner_2D->node().localPosition().y, 0.0f) << "the blockers lie over the banner";
    EXPECT_GT(banner._center().y, 0.0f);

    TapAt(banner._center());
    EXPECT_EQ(unit.heard, Heard{"Clicked"});
    // An ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0].url, "https://click.test/c/banner");
    EXPECT_TRUE(banner._isShown()) << "the ad stays on screen after a click";
    // The banner is at the top now, so this point in the lower half is well outside it.
    TapAt({0, -0.5f});
    EXPECT_EQ(app.openedUrls().size(), 1u) << "a tap beside the banner opens nothing";

    layouts.Banner().Hide();
    EXPECT_FALSE(banner._isShown());
    EXPECT_FALSE(BannerBlockers());
}

TEST_F(OwnAdLayoutsTest, AnEmptyClickPathOrBaseChangeOpensAsItShould) {
    LayoutParentalGate::SetGuardsLinks(false);
    // "" keeps the base; another base applies to the next tap.
    LayoutAdUnits::SetUrlDomins("");
    EXPECT_EQ(LayoutAdUnits::_domenUrlClick(), "https://click.test");
    LayoutBanner& banner = ShownBanner("");
    TapAt(banner._center());
    EXPECT_TRUE(app.openedUrls().empty()) << "an ad without a click path opens nothing";
    EXPECT_TRUE(unit.heard.empty()) << "and reports nothing";
    LayoutAdUnits::SetUrlDomins("https://other.test");
    ShownBanner("/c/2");
    TapAt(banner._center());
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0].url, "https://other.test/c/2");
}

TEST_F(OwnAdLayoutsTest, InterstitialCountsDownThenClosesOnceInOrder) {
    TurnToPortrait(); // the close button lies over the screenshot there
    LayoutInterstitial& card = ShownCard(3);
    ASSERT_TRUE(card._isShown());
    // Read after the turn to portrait, because the button's place depends on the orientation.
    const eng::Vec2 close = Local(card.mh_boxButtonClosed->node());
    // Starts with the caption shown before any frame has run, so the "3" is recorded as well.
    std::vector<std::string> seen{card._timerText()};
    int frame = 0;
    // The limit of four seconds turns a countdown that never ends into a failed check instead of
    // an endless loop.
    for (; frame < 4 * 60 && !card._isCloseEnabled(); ++frame) {
        if (frame % 30 == 0) {
            TapAt(close); // taps on the close before the cross do nothing
            EXPECT_TRUE(card._isShown());
        }
        frames();
        // Only changes are recorded. The final empty caption is the number making way for the
        // cross.
        if (card._timerText() != seen.back()) seen.push_back(card._timerText());
    }
    EXPECT_EQ(seen, (Heard{"3", "2", "1", ""}));
    // About three seconds of 60 frames (taps take two frames each).
    EXPECT_GE(frame + 2 * 6, 3 * 60);
    EXPECT_LE(frame + 2 * 7, 3 * 60 + 10);
    EXPECT_TRUE(card.mh_spRenButtonClosedIcon.m_spRen->node().activeSelf()) << "the cross shows";
    EXPECT_TRUE(unit.heard.empty()) << "no early tap reached the close or the screenshot under it";
    EXPECT_TRUE(app.openedUrls().empty());

    TapAt(close);
    EXPECT_FALSE(card._isShown());
    // The order is part of the check: Closed comes first, then Showing, then Destroy.
    EXPECT_EQ(unit.heard, (Heard{"Closed", "Showing", "Destroy"}));
    // The unit is forgotten: a second close and a later hide report nothing more.
    card.OnClosed();
    layouts.Interstitial().Hide();
    EXPECT_EQ(unit.heard.size(), 3u);
}

TEST_F(OwnAdLayoutsTest, InterstitialTapsOnTheAdOpenItsLinkAndTheCardStays) {
    LayoutParentalGate::SetGuardsLinks(false);
    // A banner shown meanwhile hit-tests the same taps: they are not its own.
    RecordingUnit bannerUnit;
    // The banner has its own unit, so a click wrongly counted for it would appear in a separate
    // log.
    layouts.Banner().Show(&loader, &bannerUnit, "/c/banner");
    for (const bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        if (portrait) TurnToPortrait();
        // The application's list keeps growing over both orientations, so each pass counts from
        // here.
        const std::size_t opened = app.openedUrls().size();
        LayoutInterstitial& card = ShownCard(3);
        ASSERT_TRUE(card._isShown());
        // The card has a separate install button for each orientation. The check below makes sure
        // the one chosen here is active.
        const YImageWithBox& install =
            portrait ? card.mh_spRenButtonInstallPortrait : card.mh_spRenButtonInstallLandscape;
        ASSERT_TRUE(install.m_spRen->node().activeInHierarchy());
        const YImageWithBox* parts[] = {&card.mh_spRenScreen, &card.mh_spRenIcon, &install};
        for (const YImageWithBox* part : parts) {
            const eng::Vec2 size = part->mh_boxCollider2d->size;
            // A collider need not be centred on its node, so the offset is added to hit the middle
            // of the tap area.
            const eng::Vec2 at = Local(part->m_spRen->node()) + part->mh_boxCollider2d->offset;
            // An empty box could not be hit, so the test stops here with a clear cause instead of
            // failing later on a missing link.
            ASSERT_GT(size.x * size.y, 0.0f);
            TapAt(at);
            // The distance of the box's centre from the middle plus half its width must not pass
            // the screen edge. The absolute value covers the left and right side with one check.
            EXPECT_TRUE(card._isShown());
            // Inside the screen: a button a child can reach.
            EXPECT_LE(std::abs(at.x) + 0.5f * size.x, -Layouts::_this()->_xLeft() + 1e-4f);
        }
        EXPECT_EQ(unit.heard, (Heard{"Clicked", "Clicked", "Clicked"}));
        EXPECT_TRUE(bannerUnit.heard.empty());
        ASSERT_EQ(app.openedUrls().size(), opened + 3);
        EXPECT_EQ(app.openedUrls()[opened].url, "https://click.test/c/inter");
        unit.heard.clear();
        // Takes down the card without a report, so the next orientation shows a new one with the
        // same unit and an empty log.
        layouts.Forget(&unit);
    }
}

TEST_F(OwnAdLayoutsTest, EveryOwnAdTapOpensItsLinkOnlyAfterTheGatesRightAnswer) {
    for (const bool portrait : {false, true}) {
        if (portrait) TurnToPortrait();
        // The banner, then each tap area of the card; each shown afresh with its unit.
        for (const char* part : {"banner", "screenshot", "icon", "install"}) {
            SCOPED_TRACE(std::string(portrait ? "portrait " : "landscape ") + part);
            const bool isBanner = std::string(part) == "banner";
            eng::Vec2 at;
            // Points to whichever layout is under test, so the checks shared by banner and card
            // are written once.
            LayoutAdUnits* ad = nullptr;
            std::string url;
            if (isBanner) {
                LayoutBanner& banner = ShownBanner();
                ad = &banner;
                at = banner._center();
                url = "https://click.test/c/banner";
            } else {
                LayoutInterstitial& card = ShownCard(3);
                ad = &card;
                const YImageWithBox& image = std::string(part) == "screenshot" ? card.mh_spRenScreen
                                             : std::string(part) == "icon"     ? card.mh_spRenIcon
                                             : portrait ? card.mh_spRenButtonInstallPortrait
                                                        : card.mh_spRenButtonInstallLandscape;
                at = Local(image.m_spRen->node()) + image.mh_boxCollider2d->offset;
                url = "https://click.test/c/inter";
            }
            // Null for the banner. The countdown checks below run only when this is set.
            auto* card = dynamic_cast<LayoutInterstitial*>(ad);
            const std::size_t opened = app.openedUrls().size();

            TapAt(at);
            ASSERT_NE(LinkGate(), nullptr) << "the tap asks the gate first";
            EXPECT_EQ(app.openedUrls().size(), opened);
            EXPECT_TRUE(unit.heard.empty()) << "no visit yet";
            EXPECT_TRUE(ad->_isShown()) << "the ad stays under the gate";
            EXPECT_TRUE(ColliderForMainCameraGames::_thisBlockers()->IsFullScreen()) << "the game gets no taps";
            EXPECT_TRUE(ThreadTimer::_this()->_isAppPause()) << "the banner's display time stands still";
            // Two seconds would take a running countdown from 3 well below it, so an unchanged "3"
            // proves that it stands still.
            seconds(2);
            if (card) {
                EXPECT_EQ(card->_timerText(), "3") << "the card's countdown waits for the gate";
                EXPECT_FALSE(card->_isCloseEnabled());
            }
            TapAt(at);
            EXPECT_EQ(app.openedUrls().size(), opened) << "the ad under the gate takes no taps";

            AnswerLinkGate(false);
            // Time for the shake. The next AnswerLinkGate waits by itself until the gate's routine
            // has ended, so this need not be exact.
            seconds(0.5f);
            ASSERT_NE(LinkGate(), nullptr) << "a wrong answer shakes and asks again";
            EXPECT_EQ(app.openedUrls().size(), opened);

            AnswerLinkGate(true);
            // The link opens only once the gate has slid out and given its verdict, so the checks
            // must wait for that.
            UntilLinkGateGone();
            ASSERT_EQ(app.openedUrls().size(), opened + 1);
            EXPECT_EQ(app.openedUrls().back().url, url);
            EXPECT_EQ(unit.heard, Heard{"Clicked"}) << "the visit is reported when the link opens";
            EXPECT_TRUE(ad->_isShown());
            EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
            EXPECT_FALSE(ColliderForMainCameraGames::_thisBlockers()->IsFullScreen());
            if (card) {
                EXPECT_EQ(card->_timerText(), "3") << "the countdown goes on from where it stood";
                // 3.2 seconds are 192 frames, a little more than the 180 that the full countdown
                // needs.
                seconds(3.2f);
                EXPECT_TRUE(card->_isCloseEnabled());
            }
            unit.heard.clear();
            // Hides the ad so that the next part starts with nothing shown. The log was cleared
            // just before, as Forget adds nothing to it.
            layouts.Forget(&unit);
        }
    }
}

TEST_F(OwnAdLayoutsTest, AClosedGateOpensNothingAndIsNoVisit) {
    LayoutBanner& banner = ShownBanner();
    TapAt(banner._center());
    FrameParentControl* gate = LinkGate();
    ASSERT_NE(gate, nullptr);
    // The second argument picks the close button, and the helper returns before it looks at the
    // digits, so the first one has no effect here.
    AnswerLinkGate(false, true);
    UntilLinkGateGone();
    EXPECT_TRUE(app.openedUrls().empty());
    EXPECT_TRUE(unit.heard.empty()) << "a tap stopped at the gate is no click";
    EXPECT_TRUE(banner._isShown());
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
    EXPECT_FALSE(ColliderForMainCameraGames::_thisBlockers()->IsFullScreen());
    // The next tap asks again: a passed or closed gate is not remembered.
    TapAt(banner._center());
    EXPECT_NE(LinkGate(), nullptr);
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST_F(OwnAdLayoutsTest, AGateTakenDownWhileUpLeavesNothingPausedAndOpensNothing) {
    LayoutBanner& banner = ShownBanner();
    TapAt(banner._center());
    ASSERT_NE(LinkGate(), nullptr);
    ASSERT_TRUE(ThreadTimer::_this()->_isAppPause());
    LayoutParentalGate::_this()->node().destroy(); // the UI going away with it
    // destroy() takes effect when the world flushes its pending destroys, so the checks below
    // depend on this call.
    world.flushDestroys();
    EXPECT_EQ(LayoutParentalGate::_this(), nullptr);
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause()) << "the per-second clock runs again";
    EXPECT_TRUE(app.openedUrls().empty());
    EXPECT_TRUE(unit.heard.empty());
    TapAt(banner._center());
    EXPECT_NE(LinkGate(), nullptr) << "the banner asks a new gate, not waiting for the gone one";
}

TEST_F(OwnAdLayoutsTest, EveryKindOfAdCarriesALegibleMarkerInTheChosenLanguage) {
    // Relative luminance contrast of the caption on its plate (7:1 is the strict reading level).
    auto luminance = [](eng::Color c) {
        // The standard sRGB conversion to linear light, with a straight segment for very dark
        // values. The weights in the next line add up to 1, so white has luminance 1 and black 0.
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // The caption's luminance is on top of the fraction, so the ink has to be the lighter colour.
    // White on black would give 1.05 / 0.05 = 21.
    EXPECT_GE((luminance(AdMarker::kInk) + 0.05f) / (luminance(AdMarker::kPlate) + 0.05f), 7.0f);
    DesktopAdView& network = DesktopAdView::Get();
    // Only the address matters: it identifies who put up the network's ads, and the hide and drop
    // calls below must pass the same one.
    const int owner = 0;
    for (const bool portrait : {false, true}) {
        if (portrait) TurnToPortrait();
        const float screenH = static_cast<float>(eng::Screen::height());
        // Three percent of the height, but never under 18 pixels: 21.6 on the 720 px high screen
        // and 38.4 on the 1280 px one.
        const float least = std::max(18.0f, 0.03f * screenH);
        // The screen is 2 units high, so a marker of 0.06 units comes to 21.6 pixels at a height
        // of 720.
        auto pixels = [screenH](float units) { return units * screenH / 2; };
        for (const int language : {Locales::kEnglish, 1 /* Arabic */}) {
            SCOPED_TRACE(std::string(portrait ? "portrait " : "landscape ") + std::to_string(language));
            // The locale is switched first and must accept the language; only then is the UI told
            // to change its texts.
            ASSERT_EQ(Locales::_this()->SetLanguageActive(language), language);
            Layouts::_this()->SetLanguage(language);
            const std::string caption = language == Locales::kEnglish ? "Ad" : "إعلان";

            LayoutBanner& banner = ShownBanner();
            const AdMarker& onBanner = banner.mc_adMarker;
            EXPECT_EQ(onBanner.mh_text->text, caption);
            EXPECT_GE(pixels(onBanner._size().y), least);
            // Inside the banner's top-left corner.
            const eng::Vec2 corner = Local(*onBanner.mh_trans), center = banner._center();
            EXPECT_NEAR(corner.x, center.x - 0.5f * banner._size().x, 1e-4f);
            EXPECT_NEAR(corner.y, center.y + 0.5f * banner._size().y, 1e-4f);
            EXPECT_TRUE(onBanner.mh_text->node().activeInHierarchy());

            LayoutInterstitial& card = ShownCard(3);
            const AdMarker& onCard = card.mc_adMarker;
            EXPECT_EQ(onCard.mh_text->text, caption);
            EXPECT_GE(pixels(onCard._size().y), least);
            EXPECT_LE(Local(*onCard.mh_trans).x, -Layouts::_this()->_xLeft()) << "on the screen";
            EXPECT_LE(Local(*onCard.mh_trans).y, 1.0f);
            EXPECT_TRUE(onCard.mh_text->node().activeInHierarchy());
            // Banner and card share this unit, so one call takes both down before the network's
            // ads are shown.
            layouts.Forget(&unit);

            network.ShowBanner(&owner, "TEST AD", EGravity::BOTTOM, [] {});
            network.ShowCard(&owner, DesktopAdView::Card{"TEST AD", "network", 3, 0, {}, {}});
            // The plate's height is read from its node's scale, while both ads are still up.
            for (const eng::SpriteRenderer* plate : {network._bannerMarker(), network._cardMarker()})
                EXPECT_GE(pixels(plate->node().localScale().y), least);
            EXPECT_EQ(network._cardMarkerCaption()->text, caption);
            // Both of the network's ads are removed with the owner they were shown under, so the
            // next language starts without them.
            network.HideBanner(&owner);
            network.DropCard(&owner);
        }
    }
}

TEST_F(OwnAdLayoutsTest, TheCardsCloseIsABigButtonReachableWithinFiveSeconds) {
    for (const bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        if (portrait) TurnToPortrait();
        LayoutInterstitial& card = ShownCard(9); // the server asks for more than five seconds
        const float pixelsPerUnit = static_cast<float>(eng::Screen::height()) / 2;
        const eng::Vec2 box = card.mh_boxButtonClosed->size;
        // At least 48 px on both 720 px screens (1280 x 720 and 720 x 1280).
        EXPECT_GE(std::min(box.x, box.y) * pixelsPerUnit, 48.0f);
        int frame = 0;
        // The limit of ten seconds is longer than the nine asked for, so a card that ignored the
        // five-second cap would still finish here and then fail on the frame count.
        for (; frame < 10 * 60 && !card._isCloseEnabled(); ++frame) frames();
        EXPECT_LE(frame, 5 * 60 + 2);
        EXPECT_TRUE(card._isCloseEnabled());
        layouts.Forget(&unit);
    }
}

TEST_F(OwnAdLayoutsTest, TheServersSizesScaleTheInterstitialsPictures) {
    // The pictures take the room the server's sizes give them, whatever their own resolution.
    LayoutAdUnits::Set(160, 720, 1280);
    // Both textures have half the resolution of the sizes given above, so a layout that went by
    // texture pixels would miss the expected values.
    loader.screen = std::make_shared<eng::Texture>(640, 360);
    loader.icon = std::make_shared<eng::Texture>(80, 80);
    LayoutInterstitial& card = ShownCard(3);
    EXPECT_NEAR(Drawn(card.mh_spRenScreen).y, 1.48f, 1e-3f) << "landscape: 1.48 tall";
    // The width follows from the height and the server's proportions: 1.48 x 1280 / 720 is about
    // 2.63.
    EXPECT_NEAR(Drawn(card.mh_spRenScreen).x, 1.48f * 1280 / 720, 1e-3f);
    EXPECT_NEAR(Drawn(card.mh_spRenIcon).y, 0.38f, 1e-3f);
    // Half of 1.48 downwards: the collider's middle lies below the node, which sits at the
    // picture's top edge.
    EXPECT_NEAR(card.mh_spRenScreen.mh_boxCollider2d->offset.y, -0.74f, 1e-3f) << "hangs from its top";
    // The card already on screen must rearrange itself; it is not shown a second time.
    TurnToPortrait();
    const float width = Layouts::_this()->_screenFullSize().x;
    EXPECT_NEAR(Drawn(card.mh_spRenScreen).x, width, 1e-3f) << "portrait: as wide as the screen";
    EXPECT_NEAR(Drawn(card.mh_spRenIcon).y, 0.233f, 1e-3f);
}

TEST_F(OwnAdLayoutsTest, AnInterstitialWithoutBothPicturesStaysHiddenAndSilent) {
    // The first pass lacks the icon, the second the screenshot.
    for (const bool hasIcon : {false, true}) {
        // With a complete card up first, the refused one has to take it down and may not leave old
        // content visible.
        ShownCard(3); // a card shown before
        FakeLoader l;
        if (hasIcon) l.screen.reset();
        else l.icon.reset();
        layouts.Interstitial().Show(&l, &unit, "/c/inter", 3);
        EXPECT_FALSE(LayoutInterstitial::_this()->_isShown());
    }
    EXPECT_TRUE(unit.heard.empty());
}

TEST_F(OwnAdLayoutsTest, TheRewardLayoutKeepsItsUnitAndShowsNothing) {
    // The unit must be kept although nothing appears, because Hide still reports to it.
    layouts.Reward().Show(&loader, &unit, "/c/reward", 5);
    LayoutReward& reward = *LayoutReward::_this();
    EXPECT_FALSE(reward._isShown());
    EXPECT_EQ(reward._unit(), &unit);
    layouts.Reward().Hide();
    // One report only: Hide says Showing, and neither Closed nor Rewarded comes with it.
    EXPECT_EQ(unit.heard, Heard{"Showing"});
}

TEST_F(OwnAdLayoutsTest, AGoneUnitIsForgottenWithoutAReport) {
    ShownBanner();
    ShownCard(3);
    // Both layouts hold the same unit, so this single call has to clear both.
    layouts.Forget(&unit);
    EXPECT_FALSE(LayoutBanner::_this()->_isShown());
    EXPECT_FALSE(LayoutInterstitial::_this()->_isShown());
    EXPECT_EQ(LayoutInterstitial::_this()->_unit(), nullptr);
    EXPECT_FALSE(BannerBlockers());
    EXPECT_TRUE(unit.heard.empty());
}

} // namespace
} // namespace zanu::test
