// Ad units: price-level locks, loads that do not start, own-ad loading with
// its result codes, and the ad events they send.
#include <gtest/gtest.h>

#include "sdk/ads/example_ad_unit.h"
#include "sdk/ads/loader_ad_unit.h"
#include "sdk/ads/unseen_own_ad_layouts.h"
#include "tests/unit/sdk/ads_fixture.h"

namespace zanu::test {
namespace {

// The floor "P":2 equals the level the ladder starts at, so a single failed load spends this rule;
// "L":-1 means showings never do.
const std::string kUnlimitedAdmob = R"({"U":1,"A":3,"L":-1,"V":0,"S":30,"P":2})";

// A failure at level 2 makes the unit itself refuse further loads at that level for a while. The
// clock is pinned, so only Advance moves the lock towards its end.
TEST_F(AdsTest, AFailedOutsideLevelIsLockedFor37Seconds) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    Feed(s, Queue(0, kUnlimitedAdmob));
    ScriptedUnit* unit = device.Unit("ExampleBanner_ADMOB");
    auto* example = dynamic_cast<ExampleAdUnit*>(s._adUnit(EAdNetworkType::E::_ADMOB));
    ASSERT_TRUE(unit && example);
    unit->Report("OnFailedToLoad", {3, std::string("no fill")});
    frames();
    // The lock keeps the second at which the load failed, not the second at which it ends.
    EXPECT_EQ(example->_timeLock(2), Now());
    // Sent counts from the start of the test, so the sum checked at the end holds only if no
    // scenario request went out before this point.
    const std::size_t sentBefore = http.sent().size();
    struct Case {
        int advance; ///< seconds on from the case before (the failure for the first)
        bool starts;
    };
    int since = 0;
    // The steps add up to 1, 37 and 38 seconds after the failure: a load is still refused at
    // exactly 37 and starts at 38.
    for (Case c : {Case{1, false}, Case{36, false}, Case{1, true}}) {
        const int loadsBefore = unit->Loads();
        Advance(c.advance);
        since += c.advance;
        // Load is called on the unit directly, so the scenario's ladder and queue have no say in
        // whether it starts.
        example->Load(2, 1, nullptr);
        EXPECT_EQ(unit->Loads() - loadsBefore, c.starts ? 1 : 0) << since << " s after the failure";
    }
    // Refused loads sent nothing (outside networks report no failed load at all).
    frames(5);
    EXPECT_TRUE(Sent("/api/ETLoadFailed").empty());
    EXPECT_EQ(http.sent().size(), sentBefore + Sent("/api/init").size() + Sent("/api/gs").size());
}

// The one load counted is the one Feed started. The second request must neither reach the device
// nor take the unit out of its ready state.
TEST_F(AdsTest, AReadyInterstitialAskedToLoadAgainKeepsItsAd) {
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    Feed(s, Queue(1, kUnlimitedAdmob));
    ScriptedUnit* unit = device.Unit("ExampleInterstitial_ADMOB");
    unit->Report("OnLoaded");
    frames();
    ASSERT_EQ(s.IsReady(), EAdUnitStatus::_READY);
    s._adUnit(EAdNetworkType::E::_ADMOB)->Load(2, 1, nullptr);
    EXPECT_EQ(unit->Loads(), 1);
    EXPECT_EQ(s._adUnit(EAdNetworkType::E::_ADMOB)->_eAdUnitStatus(), EAdUnitStatus::_READY);
}

class OwnAdTest : public AdsTest {
protected:
    OwnAdTest() {
        LoaderAdUnit::SetUrlDomins("http://img", "");
        images["http://img/g/icon.png"] = Png(4, 4);
        images["http://img/g/shot.png"] = Png(16, 9);
        images["http://img/g/wide.png"] = Png(64, 10);
        // This one is served with success but cannot be decoded, which is a different failure from
        // a 404.
        images["http://img/g/bad.png"] = "not an image";
    }
    /// Loads one own ad in a scenario of the type and returns the unit's status after the downloads.
    EAdUnitStatus LoadOwn(Scenario& s, int type, const std::string& icon, const std::string& screen) {
        // Each raw string stops inside an open JSON quote, so icon and screen are pasted in
        // unescaped and must not contain quotes or backslashes. The single block "g1" becomes one
        // rule with one attempt, shown at most once.
        Feed(s, Queue(type, R"({"U":5,"A":0,"L":-1,"V":0,"S":20,"P":0,"B":[{"Y":"g1","C":"/g","I":")" + icon +
                                R"(","S":")" + screen + R"("}]})"));
        frames(4);
        return s._adUnit(EAdNetworkType::E::_CROSS_PROMOTION)->_eAdUnitStatus();
    }
    // Codes come back in sending order and pile up over the whole test, so callers compare with an
    // earlier count or look at the last one.
    std::vector<std::string> FailedCodes() const {
        std::vector<std::string> codes;
        for (const auto* r : Sent("/api/ETLoadFailed")) codes.push_back(SdkTest::Field(*r, "ErrorType"));
        return codes;
    }
};

TEST_F(OwnAdTest, InterstitialImagesLoadOrFailWithTheirCode) {
    struct Case {
        const char* icon;
        const char* screen;
        EAdUnitStatus status;
        const char* code; ///< "" when loaded
    };
    // An empty icon path gives 100, an icon answered with 404 gives 101, and a screen that arrives
    // but is no image gives 102.
    for (Case c : {Case{"/g/icon.png", "/g/shot.png", EAdUnitStatus::_READY, ""},
                   Case{"", "/g/shot.png", EAdUnitStatus::_FAILED, "100"},
                   Case{"/g/missing.png", "/g/shot.png", EAdUnitStatus::_FAILED, "101"},
                   Case{"/g/icon.png", "/g/bad.png", EAdUnitStatus::_FAILED, "102"}}) {
        // Dropping the scenario drops its units, so the ad or failure of the case before cannot
        // affect this load.
        ScenarioInterstitial::Release();
        ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
        const auto before = FailedCodes().size();
        EXPECT_EQ(LoadOwn(s, 1, c.icon, c.screen), c.status) << c.icon << " " << c.screen;
        // The status is known before the event has gone out; these extra frames let it be sent, or
        // show that none is.
        frames(10);
        const auto codes = FailedCodes();
        if (*c.code) {
            ASSERT_EQ(codes.size(), before + 1) << c.icon << " " << c.screen;
            EXPECT_EQ(codes.back(), c.code);
            EXPECT_EQ(SdkTest::Field(*Sent("/api/ETLoadFailed").back(), "ZanuAdId"), "g1");
        } else {
            EXPECT_EQ(codes.size(), before);
        }
    }
}

TEST_F(OwnAdTest, AnOwnInterstitialOffersItsCloseButtonAfterThreeSeconds) {
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    ASSERT_EQ(LoadOwn(s, 1, "/g/icon.png", "/g/shot.png"), EAdUnitStatus::_READY);
    s.Show(nullptr, nullptr);
    const UnseenOwnAdLayouts::Kept& card = UnseenOwnAdLayouts::Instance()._interstitial();
    ASSERT_NE(card._unit(), nullptr) << "the ad went up";
    // The rule was fed with "S":20, so the three seconds do not come from the rule's show time.
    EXPECT_EQ(card._timeShow(), 3);
}

TEST_F(OwnAdTest, BannerWithOnlyAScreenShowsOneWideImage) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    // An empty icon path is no failure for a banner, whereas an interstitial fails with code 100.
    ASSERT_EQ(LoadOwn(s, 0, "", "/g/wide.png"), EAdUnitStatus::_READY);
    ASSERT_TRUE(s.Show());
    // The layout is given the wide image alone (it picks the single-image variant from that).
    const UnseenOwnAdLayouts::Kept& layout = UnseenOwnAdLayouts::Instance()._banner();
    ASSERT_NE(layout._loader(), nullptr);
    EXPECT_NE(layout._loader()->GetScreenOnly(), nullptr);
    EXPECT_EQ(layout._loader()->GetIcon(), nullptr);
    EXPECT_EQ(layout._loader()->GetScreen(), nullptr);
    // The first show after the load is the showing: counted (the rule leaves) and reported once.
    frames(5);
    ASSERT_EQ(Sent("/api/ETShow").size(), 1u);
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETShow")[0], "RuleId"), "5");
    // Neither hiding the banner nor lifting the pause may count as another showing, so the total
    // stays at one.
    s.Hide();
    s.SetPause(false);
    frames(5);
    EXPECT_EQ(Sent("/api/ETShow").size(), 1u);
}

TEST_F(OwnAdTest, ALayoutForgetsAUnitThatIsGone) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    ASSERT_EQ(LoadOwn(s, 0, "", "/g/wide.png"), EAdUnitStatus::_READY);
    ASSERT_TRUE(s.Show());
    // The layouts outlive the scenario, so this reference stays valid after Release. The unit and
    // loader they point to do not, and both pointers must be null by then or the layout would use
    // freed objects.
    const UnseenOwnAdLayouts::Kept& layout = UnseenOwnAdLayouts::Instance()._banner();
    ASSERT_NE(layout._unit(), nullptr);
    ScenarioBanner::Release(); // the SDK ends: its units go
    EXPECT_EQ(layout._unit(), nullptr);
    EXPECT_EQ(layout._loader(), nullptr);
}

TEST_F(OwnAdTest, BannerScreenMissingFailsWith103AndRewardsHaveNoVideo) {
    ScenarioBanner& banner = *ScenarioBanner::Create(host);
    EXPECT_EQ(LoadOwn(banner, 0, "", "/g/missing.png"), EAdUnitStatus::_FAILED);
    ScenarioReward& reward = *ScenarioReward::Create(host);
    // Both images arrive, but no video is fetched: a failed load, not a load that never ends.
    EXPECT_EQ(LoadOwn(reward, 2, "/g/icon.png", "/g/shot.png"), EAdUnitStatus::_FAILED);
    frames(10);
    // The banner's failure comes first, then the reward's; both carry the same code although the
    // causes differ.
    EXPECT_EQ(FailedCodes(), (std::vector<std::string>{"103", "103"}));
}

TEST_F(OwnAdTest, ImagesComeOnlyOverHttpAndNetworkErrorsSendNoEvent) {
    LoaderAdUnit::SetUrlDomins("file:///etc", "");
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    EXPECT_EQ(LoadOwn(s, 1, "/passwd", "/passwd"), EAdUnitStatus::_FAILED);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    for (const auto& sent : http.sent()) EXPECT_EQ(sent.request.url.rfind("file:", 0), std::string::npos);
    // Code 2 (network error) from a worker is the one failure an own network does not report.
    LoaderAdUnit::SetUrlDomins("http://img", "");
    ScenarioInterstitial::Release();
    ScenarioInterstitial& again = *ScenarioInterstitial::Create(host);
    ASSERT_EQ(LoadOwn(again, 1, "/g/icon.png", "/g/shot.png"), EAdUnitStatus::_READY);
    frames(10);
    // The refused load above may have reported a code of its own, so the check is against this
    // count and not against zero.
    const auto before = FailedCodes().size();
    auto* unit = dynamic_cast<ExampleAdUnit*>(again._adUnit(EAdNetworkType::E::_CROSS_PROMOTION));
    unit->OnFailedToLoad(2, "network");
    frames(10);
    EXPECT_EQ(FailedCodes().size(), before);
}

TEST_F(AdsTest, AdEventsCarryTheirFieldsInOrder) {
    ScenarioReward& s = *ScenarioReward::Create(host);
    // With the floor at 1, the failure at level 2 moves the ladder down one step and the fill
    // arrives at level 1. That is why the show event below must carry price level 1.
    Feed(s, Queue(2, R"({"U":9,"A":3,"L":-1,"V":0,"S":0,"P":1})"));
    ScriptedUnit* unit = device.Unit("ExampleReward_ADMOB");
    unit->Report("OnFailedToLoad", {3, std::string("no fill")});
    frames();
    unit->Report("OnLoaded");
    frames();
    bool finished = false;
    s.Show([&](bool f, const std::string&, const std::string&) { finished = f; }, true, "coins", "3");
    // The reports are only queued here and reach the unit in this order once frames run, so
    // finished is still false until then.
    unit->Report("OnShowing");
    unit->Report("OnClicked");
    unit->Report("OnRewarded");
    unit->Report("OnClosed");
    frames(12);
    EXPECT_TRUE(finished);
    // Every ad event starts with these keys. The comparison is on the whole list, so an added,
    // missing or reordered key fails the test.
    const std::vector<std::string> head{"Bundle", "GAID", "GaidType", "OSint", "AdNetworkId", "AdPriceLevel",
                                        "BundleVer", "AdTypeId", "T", "SDKVerC"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> keys = head;
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    };
    ASSERT_EQ(Sent("/api/ETShow").size(), 1u);
    EXPECT_EQ(SdkTest::Keys(*Sent("/api/ETShow")[0]), with({"RuleId"}));
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETShow")[0], "AdNetworkId"), "3");
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETShow")[0], "AdPriceLevel"), "1");
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETShow")[0], "AdTypeId"), "2");
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETShow")[0], "RuleId"), "0"); // outside networks carry rule 0
    ASSERT_EQ(Sent("/api/ETClick").size(), 1u);
    EXPECT_EQ(SdkTest::Keys(*Sent("/api/ETClick")[0]), with({"RuleId"}));
    ASSERT_EQ(Sent("/api/ETReward").size(), 1u);
    EXPECT_EQ(SdkTest::Keys(*Sent("/api/ETReward")[0]), with({"RuleId", "RewardIgnore"}));
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETReward")[0], "RewardIgnore"), "1");
}

} // namespace
} // namespace zanu::test
