// Ads end to end: the installed game, its SDK over real HTTP against a live
// carwash-devserver, and the desktop plug-in's simulated networks (settings
// from the server's /sim/networks). Waits are bounded by wall time; what is
// asserted is counted in game time or read from the server's request record.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "game/audio/audio_controller.h"
#include "game/audio/play_sound_class.h"
#include "game/flow/game_main_class.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "plugins/zanu/desktop_ad_view.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/layout_parental_gate.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layout_banner.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/ui_own_ad_layouts.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/headless_game.h"

namespace {

using carwash::test::DevServerFault;
using carwash::test::DevServerProcess;
using carwash::test::HeadlessGame;
using game::LEVEL_TYPE;

const char* kConfig = R"({
  "zanuCenter": {"eventsUID": ""},
  "variDar": {"accountId": "acc", "token": "tok", "applicationIdentifier": "org.example.carwash",
              "googlePlayPackageName": "org.example.carwash",
              "bannerIsUse": true, "interstitialIsUse": true, "rewardIsUse": true,
              "isAdmob": true, "isFacebook": true, "isCrossPromotion": true, "interstitialPeriodShow": 1},
  "adUnits": {"admob": {"appId": "app-a", "banner": ["ab0", "ab1", "ab2"], "interstitial": ["ai0", "ai1", "ai2"],
                        "reward": ["ar0", "ar1", "ar2"]},
              "facebook": {"banner": ["fb0", "fb1", "fb2"]}}
})";

/// A scenario file: the banner rotates network 3 (2 s), network 4 (3 s) and one own ad (2 s).
std::string Scenario(const std::string& bannerRules = R"({"U":11,"A":3,"L":1,"V":0,"S":2,"P":2},
      {"U":12,"A":4,"L":1,"V":0,"S":3,"P":2},
      {"U":13,"A":0,"L":1,"V":0,"S":2,"P":2,"B":"@own_ads"})") {
    return R"({"init": {"E": "", "G": {"SessionPeriod": 13, "RD": "{base}/click", "P": "{base}/ads", "V": "{base}/video"},
      "R": {"I": false, "D": 10, "S": 0, "N": 0}, "A": {"N": 3, "Q": 1, "R": 4},
      "Q": [{"A": 0, "R": [)" + bannerRules + R"(]},
            {"A": 1, "R": [{"U":21,"A":3,"L":-1,"V":0,"S":0,"P":2}]},
            {"A": 2, "R": [{"U":31,"A":3,"L":-1,"V":0,"S":0,"P":2}]}]},
     "networks": {"seed": 1, "closeDelaySeconds": 1, "rewardSeconds": 1,
                  "default": {"fill": 1.0, "latencyMs": 20, "failureCodes": [3]}}})";
}

class AdsEndToEnd : public ::testing::Test {
protected:
    DevServerProcess server;
    std::unique_ptr<HeadlessGame> game;
    float gameSeconds = 0;

    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.startError();
        ASSERT_TRUE(server.setScenario(Scenario()));
    }
    void Start(bool firstStart = false) {
        HeadlessGame::Options options;
        options.firstStart = firstStart;
        options.servicesUrl = server.baseUrl();
        options.configJson = kConfig;
        game = std::make_unique<HeadlessGame>(options);
        ASSERT_TRUE(game->started());
    }
    void TearDown() override {
        game.reset();
        zanu::ZanuClock::SetFixedMilliseconds(std::nullopt);
    }

    void frame() {
        game->loop.step(1.0f / 60.0f);
        gameSeconds += 1.0f / 60.0f;
        // The services and the plug-in answer in real time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done() && std::chrono::steady_clock::now() < end) frame();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    LEVEL_TYPE Level() const {
        const game::GameMainClass* l = game::GameMainClass::instance.get();
        return l ? l->curentLevel : LEVEL_TYPE::None;
    }
    bool LevelShown(LEVEL_TYPE type) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        if (!l || l->curentLevel != type) return false;
        eng::Node* n = l->node().find(type == LEVEL_TYPE::Menu ? "button_Play" : "button_Back");
        return n && n->get<game::ButtonGeneral>()->ButtonState() == game::OBJECT_STATE::show;
    }
    eng::Vec2 ButtonPixel(const std::string& name) {
        game::GameMainClass* l = game::GameMainClass::instance.get();
        eng::Node* node = l ? l->node().find("button_" + name) : nullptr;
        EXPECT_NE(node, nullptr) << name;
        if (!node) return {};
        return game::CameraController::instance->GuiCamera()->worldToScreen(node->position()).xy();
    }
    /// Play, then a touch on the car: the menu ends and the introduction follows.
    void ChooseCarInMenu() {
        Tap(ButtonPixel("Play"));
        ASSERT_TRUE(RunUntil([&] {
            eng::Node* n = game::GameMainClass::instance->node().find("button_Left");
            return n && n->get<game::ButtonGeneral>()->ButtonState() == game::OBJECT_STATE::show;
        }));
        eng::Node* place = game::GameMainClass::instance->node().find("CarPlace");
        ASSERT_NE(place, nullptr);
        Tap(game::CameraController::instance->MainCamera()->worldToScreen(place->position() + eng::Vec3{0, 0.35f, 0}).xy());
    }
    void Tap(eng::Vec2 at) {
        game->input.push(eng::InputEvent::down(0, at));
        Frames(3);
        game->input.push(eng::InputEvent::up(0, at));
        Frames(1);
    }
    static zanu::DesktopAdView* View() { return zanu::DesktopAdView::Find(); }
    static bool OwnBannerShown() { return zanu::LayoutBanner::_this() && zanu::LayoutBanner::_this()->_isShown(); }
    std::vector<carwash::test::DevServerRequest> Shows(int type) const {
        std::vector<carwash::test::DevServerRequest> out;
        for (auto& r : server.requests("/api/ETShow"))
            if (r.field("AdTypeId") == std::to_string(type)) out.push_back(r);
        return out;
    }
    static std::vector<std::string> Keys(const carwash::test::DevServerRequest& r) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : r.form) keys.push_back(k);
        return keys;
    }
    float MusicFactor() {
        game::AudioController* audio = game::AudioController::Instance();
        const auto tunes = audio ? audio->GetPlaySoundClass(game::MUSIC_TYPE::MUSIC_BACK)
                                 : std::vector<game::PlaySoundClass*>{};
        if (tunes.empty()) return -1;
        auto it = tunes.front()->dictVolumeKoeff.find("IsPlayMusic");
        return it == tunes.front()->dictVolumeKoeff.end() ? 1.0f : it->second;
    }
};

TEST_F(AdsEndToEnd, BannerRotatesNetworksWithTheirDisplayTimes) {
    Start();
    // What shows on each frame: a simulated network's strip (by its label) or the own banner.
    auto current = [&]() -> std::string {
        if (zanu::DesktopAdView* v = View(); v && v->_isBannerShown()) return v->_bannerLabel();
        if (OwnBannerShown()) return "own";
        return "";
    };
    std::vector<std::pair<std::string, float>> shown; // (what, game seconds when it came)
    std::string last;
    const bool done = RunUntil([&] {
        const std::string now = current();
        if (now != last) shown.push_back({now, gameSeconds});
        last = now;
        int banners = 0;
        for (const auto& s : shown) banners += !s.first.empty();
        return banners >= 4; // three rotated, and the one after them came
    }, 40);
    ASSERT_TRUE(done) << "the banner did not rotate through three networks";
    const auto shows = Shows(0);
    ASSERT_GE(shows.size(), 3u);
    EXPECT_EQ(shows[0].field("AdNetworkId"), "3");
    EXPECT_EQ(shows[1].field("AdNetworkId"), "4");
    EXPECT_EQ(shows[2].field("AdNetworkId"), "0");
    EXPECT_EQ(shows[2].field("RuleId"), "13");
    EXPECT_FALSE(shows[2].field("ZanuAdId").empty());
    EXPECT_EQ(Keys(shows[0]), (std::vector<std::string>{"Bundle", "GAID", "GaidType", "OSint", "AdNetworkId",
                                                        "AdPriceLevel", "BundleVer", "AdTypeId", "T", "SDKVerC",
                                                        "RuleId"}));
    // Display times in game seconds: each banner goes after its rule's "S" (the timer's
    // whole seconds: between S - 1 and S after it came), the next one follows.
    std::vector<std::pair<std::string, float>> spans;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (!shown[i].first.empty()) spans.push_back({shown[i].first, shown[i + 1].second - shown[i].second});
    ASSERT_GE(spans.size(), 3u);
    EXPECT_NE(spans[0].first.find("ADMOB"), std::string::npos) << spans[0].first;
    EXPECT_NE(spans[1].first.find("FACEBOOK"), std::string::npos) << spans[1].first;
    const float expected[] = {2, 3, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(spans[i].second, expected[i] - 1.0f) << "banner " << i;
        EXPECT_LE(spans[i].second, expected[i] + 0.1f) << "banner " << i;
    }
    EXPECT_EQ(spans[2].first, "own");
}

TEST_F(AdsEndToEnd, AnOwnBannerTapOpensItsClickLinkAndEndsTheBanner) {
    ASSERT_TRUE(server.setScenario(Scenario(R"({"U":13,"A":0,"L":1,"V":0,"S":20,"P":2,"B":"@own_ads"})")));
    Start();
    ASSERT_TRUE(RunUntil(OwnBannerShown));
    zanu::LayoutBanner& banner = *zanu::LayoutBanner::_this();
    // The own banner lies on the SDK's UI camera with the touch blockers over it.
    EXPECT_EQ(&zanu::OwnAdLayouts::Get(), &zanu::UiOwnAdLayouts::Instance());
    ASSERT_NE(zanu::ColliderForMainCameraGames::_thisBlockers(), nullptr);
    EXPECT_TRUE(zanu::ColliderForMainCameraGames::_thisBlockers()->mh_colliderBanner_2D->node().activeSelf());
    const eng::Camera& camera = *zanu::Layouts::_this()->_camera();
    const eng::Vec3 c = camera.node().position();
    const eng::Vec3 p = camera.worldToScreen({c.x + banner._center().x, c.y + banner._center().y, c.z + 5});
    const eng::Vec2 at{p.x, p.y};
    // The fader over the screen takes every tap until the first level has faded in.
    ASSERT_TRUE(RunUntil([&] { return zanu::AView::ButtonOf(zanu::AView::NearestCollider(at)) != nullptr; }));
    // The ad shown now (read before the tap: the timer may end it within the tap's frames).
    const zanu::AdUnitLoader& loader = zanu::ScenarioBanner::_this()->_adUnitLoader();
    const auto adId = [&] { return loader.m_ruleCrossData ? loader.m_ruleCrossData->_zanuAdId() : std::string(); };
    const std::string clicked = adId();
    ASSERT_FALSE(clicked.empty());
    Tap(at);
    // The parental gate comes first: nothing opens and no click is reported until its right answer.
    zanu::LayoutParentalGate* dialog = zanu::LayoutParentalGate::_this();
    ASSERT_TRUE(dialog && dialog->_isOpen());
    zanu::FrameParentControl& gate = *dialog->mc_frameParentControl;
    ASSERT_TRUE(RunUntil([&] { return !gate._isRoutineRunning(); }));
    EXPECT_TRUE(game->application.openedUrls().empty());
    EXPECT_EQ(adId(), clicked) << "the banner's display time stands still while the gate is up";
    EXPECT_EQ(server.countRequests("/api/ETClick"), 0) << "no click is reported before the right answer";
    for (auto& digit : gate.ml_butFrameParentControl)
        if (digit->_number() == gate._rndAnswer()) Tap(camera.worldToScreen(digit->node().position()).xy());
    ASSERT_TRUE(RunUntil([&] { return !dialog->_isOpen(); }));
    ASSERT_EQ(game->application.openedUrls().size(), 1u);
    const std::string url = game->application.openedUrls()[0].url;
    EXPECT_EQ(url.rfind(server.baseUrl() + "/click/", 0), 0u) << url;
    EXPECT_TRUE(game->application.openedUrls()[0].allowed);
    ASSERT_TRUE(RunUntil([&] { return server.countRequests("/api/ETClick") == 1; }));
    EXPECT_EQ(server.requests("/api/ETClick")[0].field("AdNetworkId"), "0");
    EXPECT_EQ(server.requests("/api/ETClick")[0].field("RuleId"), "13");
    // A click ends the banner's display: the next rule (the next own ad) is loaded in its place.
    // How soon is not asserted: the next ad arrives over real HTTP, which game time cannot bound.
    ASSERT_TRUE(RunUntil([&] { return adId() != clicked; }));
}

TEST_F(AdsEndToEnd, TheSettingsPanelTakesTheBannerAwayUntilItClosesAgain) {
    // The own banner and a simulated network's, each up long enough to outlast the panel.
    for (const char* rule : {R"({"U":13,"A":0,"L":1,"V":0,"S":60,"P":2,"B":"@own_ads"})",
                             R"({"U":14,"A":3,"L":-1,"V":0,"S":60,"P":2})"}) {
        SCOPED_TRACE(rule);
        ASSERT_TRUE(server.setScenario(Scenario(rule)));
        Start();
        const auto bannerUp = [] { return OwnBannerShown() || (View() && View()->_isBannerShown()); };
        ASSERT_TRUE(RunUntil([&] { return bannerUp() && LevelShown(LEVEL_TYPE::Menu); }));
        eng::Vec2 at;
        if (OwnBannerShown()) {
            const eng::Camera& camera = *zanu::Layouts::_this()->_camera();
            const eng::Vec3 c = camera.node().position();
            const zanu::LayoutBanner& banner = *zanu::LayoutBanner::_this();
            at = camera.worldToScreen({c.x + banner._center().x, c.y + banner._center().y, c.z + 5}).xy();
        } else {
            at = View()->BannerScreenPoint();
        }
        bool finished = false;
        zanu::ZanuCenter::_this()->LoadScenaSetting(nullptr, [&] { finished = true; });
        ASSERT_TRUE(RunUntil([] {
            return zanu::Frames::_this() && zanu::Frames::_this()->_frameActive() == zanu::FrameParentControl::_this();
        }));
        // The gate is up and unanswered: no banner, no strip, and a tap where the banner was opens nothing.
        EXPECT_FALSE(bannerUp());
        EXPECT_FALSE(zanu::LayoutBannerFon::_thisFon()->_isShown());
        Tap(at);
        Frames(10);
        EXPECT_TRUE(game->application.openedUrls().empty());
        EXPECT_FALSE(bannerUp());
        zanu::LayoutSettings::_this()->Hide();
        ASSERT_TRUE(RunUntil([&] { return finished; }));
        // Closed: the banner is back (a network's view comes from the plug-in's thread), its strip with it.
        EXPECT_TRUE(zanu::LayoutBannerFon::_thisFon()->_isShown());
        EXPECT_TRUE(RunUntil(bannerUp, 5));
        EXPECT_EQ(server.countRequests("/api/ETClick"), 0u);
        game.reset();
        ASSERT_TRUE(server.clearRequests());
    }
}

TEST_F(AdsEndToEnd, ATapOnTheBannerStaysOffTheGameAndATapBesideItReachesIt) {
    for (const char* rule : {R"({"U":13,"A":0,"L":1,"V":0,"S":60,"P":2,"B":"@own_ads"})",
                             R"({"U":14,"A":3,"L":-1,"V":0,"S":60,"P":2})"}) {
        SCOPED_TRACE(rule);
        ASSERT_TRUE(server.setScenario(Scenario(rule)));
        Start();
        const auto bannerUp = [] { return OwnBannerShown() || (View() && View()->_isBannerShown()); };
        ASSERT_TRUE(RunUntil([&] { return bannerUp() && LevelShown(LEVEL_TYPE::Menu); }));
        // Nothing of the level acts on the taps; the game's dispatcher still records each finger it
        // takes. The SDK's clock is held: a tap on the banner is a click, which would end it at the
        // next second and leave the next probes without a banner.
        game::GameMainClass::instance->node().setActive(false);
        zanu::ThreadTimer::_this()->OnAppPause(true);
        // A tap on the banner would bring up the grown-up question, which covers the screen: the
        // probes here are about the banner's edges, so the question stays away.
        zanu::LayoutParentalGate::SetGuardsLinks(false);
        game::TouchController* touch = game::TouchController::instance.get();
        for (const eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{720, 1280}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
            // The window turns as the program sees it: the screen and the device both change.
            eng::Screen::setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            eng::Device::instance().setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            Frames(10);
            ASSERT_TRUE(RunUntil(bannerUp, 5));
            eng::Rect drawn;
            if (OwnBannerShown()) {
                const eng::Camera& camera = *zanu::Layouts::_this()->_camera();
                const eng::Vec3 c = camera.node().position();
                const zanu::LayoutBanner& banner = *zanu::LayoutBanner::_this();
                const eng::Vec2 low = banner._center() - banner._size() * 0.5f, high = banner._center() + banner._size() * 0.5f;
                const eng::Vec2 a = camera.worldToScreen({c.x + low.x, c.y + low.y, c.z + 5}).xy();
                const eng::Vec2 b = camera.worldToScreen({c.x + high.x, c.y + high.y, c.z + 5}).xy();
                drawn = {a.x, a.y, b.x - a.x, b.y - a.y};
            } else {
                drawn = View()->BannerScreenRect();
            }
            ASSERT_GT(drawn.w, 0);
            ASSERT_GT(drawn.h, 0);
            // Two pixels inside and outside each edge that lies on the screen.
            struct Probe {
                eng::Vec2 at;
                bool onBanner;
            };
            std::vector<Probe> probes;
            const float midX = drawn.center().x, midY = drawn.center().y, d = 2;
            probes.push_back({{midX, drawn.yMax() - d}, true});
            probes.push_back({{midX, drawn.yMax() + d}, false});
            probes.push_back({{midX, drawn.y + d}, true});
            if (drawn.y - d > 0) probes.push_back({{midX, drawn.y - d}, false});
            probes.push_back({{drawn.x + d, midY}, true});
            if (drawn.x - d > 0) probes.push_back({{drawn.x - d, midY}, false});
            probes.push_back({{drawn.xMax() - d, midY}, true});
            if (drawn.xMax() + d < screen.x) probes.push_back({{drawn.xMax() + d, midY}, false});
            for (const Probe& probe : probes) {
                Tap(probe.at);
                const game::TouchStruct* record = touch->GetSimpleTouchStruct(0);
                const bool reached = record && record->touchDownPositionStruct.screenPos.x == probe.at.x &&
                                     record->touchDownPositionStruct.screenPos.y == probe.at.y;
                EXPECT_EQ(reached, !probe.onBanner) << "tap at " << probe.at.x << "," << probe.at.y << " on a banner "
                                                    << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h;
            }
        }
        zanu::LayoutParentalGate::SetGuardsLinks(true);
        game.reset();
        eng::Screen::setSize(1280, 720);
        eng::Device::instance().setScreenSize(1280, 720);
        ASSERT_TRUE(server.clearRequests());
    }
}

TEST_F(AdsEndToEnd, AFirstStartShowsNoInterstitialAtTheMenusSwitchThoughOneIsReady) {
    Start(true);
    ASSERT_TRUE(RunUntil([&] {
        return LevelShown(LEVEL_TYPE::Menu) &&
               zanu::VariDar::_this()->IsInterstitialReady() == zanu::EAdUnitStatus::_READY;
    }));
    ChooseCarInMenu();
    ASSERT_TRUE(RunUntil([&] { return Level() == LEVEL_TYPE::Introduction; }));
    Frames(30);
    EXPECT_FALSE(View() && View()->_isCardShown());
    EXPECT_TRUE(Shows(1).empty()) << "no interstitial was shown";
    EXPECT_TRUE(game::TouchController::instance->IsActive());
}

TEST_F(AdsEndToEnd, InterstitialAtALevelSwitchMutesAndBlocksUntilClosedOnce) {
    Start();
    ASSERT_TRUE(RunUntil([&] {
        return LevelShown(LEVEL_TYPE::Menu) &&
               zanu::VariDar::_this()->IsInterstitialReady() == zanu::EAdUnitStatus::_READY;
    }));
    game::TouchController* touch = game::TouchController::instance.get();
    ASSERT_TRUE(touch->IsActive());
    EXPECT_FLOAT_EQ(MusicFactor(), 1.0f);

    ChooseCarInMenu();
    ASSERT_TRUE(RunUntil([&] { return View() && View()->_isCardShown(); })) << "no test card";
    EXPECT_EQ(Level(), LEVEL_TYPE::None); // the next level waits for the close
    EXPECT_FALSE(touch->IsActive());
    EXPECT_FLOAT_EQ(MusicFactor(), 0.0f);
    EXPECT_TRUE(zanu::UiOwnAdLayouts::Instance()._isDarkScreen());
    // Focus lost and back while the ad is up changes nothing of the bracket.
    game->input.push(eng::InputEvent::focus(false));
    Frames(2);
    game->input.push(eng::InputEvent::focus(true));
    Frames(2);
    EXPECT_FALSE(touch->IsActive());
    // A tap on the close corner before the button shows does nothing.
    Tap(View()->CloseScreenPoint());
    ASSERT_TRUE(View()->_isCardShown());
    ASSERT_TRUE(RunUntil([&] { return View()->_isCloseShown(); }));
    std::vector<const void*> levelsMade;
    Tap(View()->CloseScreenPoint());
    ASSERT_TRUE(RunUntil([&] {
        eng::Node* n = game::LevelPrefabController::instance->currentLevelNode.get();
        if (n && (levelsMade.empty() || levelsMade.back() != n)) levelsMade.push_back(n);
        return LevelShown(LEVEL_TYPE::Introduction);
    }));
    Frames(30);
    EXPECT_EQ(levelsMade.size(), 1u) << "the closed callback made more than one level";
    EXPECT_TRUE(touch->IsActive());
    EXPECT_FLOAT_EQ(MusicFactor(), 1.0f);
    EXPECT_FALSE(zanu::UiOwnAdLayouts::Instance()._isDarkScreen());
    ASSERT_TRUE(RunUntil([&] { return Shows(1).size() == 1; }));
    EXPECT_EQ(Shows(1)[0].field("AdNetworkId"), "3");
    // Back works again: touch reached the button, the introduction ends (the switch may bring
    // the next interstitial, closed here too).
    Tap(ButtonPixel("Back"));
    // While the switch waits (no level, None) the next card may still be on its way.
    const auto leftIntroduction = [&] { return Level() != LEVEL_TYPE::Introduction && Level() != LEVEL_TYPE::None; };
    ASSERT_TRUE(RunUntil([&] { return View()->_isCardShown() || leftIntroduction(); }));
    if (View()->_isCardShown()) {
        ASSERT_TRUE(RunUntil([&] { return View()->_isCloseShown(); }));
        Tap(View()->CloseScreenPoint());
    }
    ASSERT_TRUE(RunUntil(leftIntroduction));
}

TEST_F(AdsEndToEnd, RewardWatchedToTheEndIsGrantedAndCounted) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return zanu::VariDar::_this() &&
                                      zanu::VariDar::_this()->RewardIsReady() == zanu::EAdUnitStatus::_READY; }));
    int calls = 0;
    bool granted = false;
    zanu::VariDar::_this()->RewardShow([&](bool f, const std::string&, const std::string&) {
        ++calls;
        granted = f;
    }, "stars", "3");
    ASSERT_TRUE(RunUntil([&] { return View() && View()->_isCloseShown(); }));
    Frames(30); // past the watching time
    // The window turned to portrait while the card is up: its close button stays on the screen.
    eng::Screen::setSize(720, 1280);
    Frames(2);
    const eng::Vec2 close = View()->CloseScreenPoint();
    EXPECT_GT(close.x, 0);
    EXPECT_LT(close.x, 720);
    EXPECT_GT(close.y, 0);
    EXPECT_LT(close.y, 1280);
    Tap(close);
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_TRUE(granted);
    // The ad is gone and so are its blockers: a tap in the middle of the screen is the game's again.
    EXPECT_FALSE(zanu::ColliderForMainCameraGames::_thisBlockers()->IsFullScreen());
    Frames(5);
    Tap({360, 700});
    const game::TouchStruct* record = game::TouchController::instance->GetSimpleTouchStruct(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->touchDownPositionStruct.screenPos.x, 360) << "the game took no tap after the reward";
    EXPECT_EQ(record->touchDownPositionStruct.screenPos.y, 700);
    ASSERT_TRUE(RunUntil([&] { return server.countRequests("/api/ETReward") == 1; }));
    const auto reward = server.requests("/api/ETReward")[0];
    EXPECT_EQ(reward.field("RewardIgnore"), "0");
    EXPECT_EQ(reward.field("AdTypeId"), "2");
    // The server's reply counts it: one reward shown in the last 24 hours.
    ASSERT_TRUE(RunUntil([&] { return game->prefs.getInt("mk_rewardCountShowing24", -1) == 1; }));
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsEndToEnd, BrokenImagesAndRefusedEventsFallBackWithoutAHang) {
    // Own-ad images answer 500, the first ad event is refused.
    ASSERT_TRUE(server.setScenario(Scenario(R"({"U":13,"A":0,"L":1,"V":0,"S":1,"P":2,"B":"@own_ads"},
        {"U":14,"A":3,"L":-1,"V":0,"S":30,"P":2})")));
    ASSERT_TRUE(server.setFault({"/ads/*", 500}));
    ASSERT_TRUE(server.setFault({"/api/ET*", 500, 0, false, false, false, 1}));
    Start();
    // The own ad fails with its code (icon or single screen missing) and the next rule shows at once.
    ASSERT_TRUE(RunUntil([&] { return View() && View()->_isBannerShown(); }));
    EXPECT_FALSE(OwnBannerShown());
    // The refused event is retried (8.9 s later, in game time) and arrives once.
    ASSERT_TRUE(RunUntil([&] { return server.countRequests("/api/ETLoadFailed") >= 2; }, 30));
    const auto failed = server.requests("/api/ETLoadFailed");
    EXPECT_EQ(failed[0].fault, "status:500");
    EXPECT_EQ(failed[1].fault, "");
    EXPECT_EQ(failed[1].form, failed[0].form);
    const std::string code = failed[1].field("ErrorType");
    EXPECT_TRUE(code == "101" || code == "103") << code;
    ChooseCarInMenu();
    ASSERT_TRUE(RunUntil([&] { return View()->_isCardShown(); }));
}

TEST_F(AdsEndToEnd, AFailedScenarioFetchTakesTheStoredScenario) {
    // Each fault lasts the round (a dropped connection is tried again by the HTTP client).
    for (DevServerFault fault : {DevServerFault{"/api/gs", 500}, DevServerFault{"/api/gs", 0, 0, true},
                                 DevServerFault{"/api/gs", 0, 0, false, true},
                                 DevServerFault{"/api/gs", 0, 1500, false, false, true}}) {
        SCOPED_TRACE(fault.drop ? "drop" : fault.badGzip ? "bad gzip" : fault.delayMs ? "delay + garbage" : "500");
        ASSERT_TRUE(server.setScenario(Scenario(R"({"U":14,"A":3,"L":1,"V":0,"S":1,"P":2})")));
        ASSERT_TRUE(server.clearRequests());
        ASSERT_TRUE(server.setFault(fault));
        const long long t0 = 1'800'000'000'000LL;
        zanu::ZanuClock::SetFixedMilliseconds(t0);
        Start();
        ASSERT_TRUE(RunUntil([&] { return View() && View()->_isBannerShown(); }));
        // More than 35 s of scenario life: the queue running dry asks the service.
        zanu::ZanuClock::SetFixedMilliseconds(t0 + 60'000);
        ASSERT_TRUE(RunUntil([&] { return server.countRequests("/api/gs") >= 1; }, 10));
        zanu::ScenarioBanner* banner = zanu::ScenarioBanner::_this();
        ASSERT_TRUE(RunUntil([&] { return !banner->_rules().empty() && View()->_isBannerShown(); }, 10))
            << banner->_rules().size() << " rules, status " << zanu::GetName(banner->_adUnitLoader()._eAdUnitStatus())
            << ", showing " << banner->_isShowing() << ", waiting " << banner->_isWaitingForScenario();
        EXPECT_EQ(banner->_rules().front()->m_countShowingLimit, -1); // the stored default rule
        EXPECT_FALSE(server.requests("/api/gs")[0].fault.empty());
        // The unusable reply is reported (the warning of an unparsable scenario).
        ASSERT_TRUE(RunUntil([&] { return server.countRequests("/report") >= 1; }, 10));
        EXPECT_NE(server.requests("/report")[0].field("Details").find("TBendrix_Scenario"), std::string::npos);
        game.reset();
        server.clearFaults();
    }
}

} // namespace
