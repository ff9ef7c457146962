// Interstitials and rewarded ads as the game asks for them: exactly one
// closed callback per request whatever happens, the screen around the ad,
// the period between interstitials, and the reward's daily limit.
#include <gtest/gtest.h>

#include "sdk/ads/unseen_own_ad_layouts.h"
#include "tests/unit/sdk/ads_fixture.h"

namespace zanu::test {
namespace {

const std::string kAdmob = R"({"U":1,"A":3,"L":-1,"V":0,"S":0,"P":2})";

/// What one show request heard, in order.
struct Heard {
    std::vector<std::string> calls;
    DL_OnInterstitialBeforeShow Before() {
        return [this](bool b) { calls.push_back(b ? "before(true)" : "before(false)"); };
    }
    DL_OnInterstitialClosed Closed() {
        return [this](EAdUnitStatus s) { calls.push_back(std::string("closed(") + GetName(s) + ")"); };
    }
};

class InterstitialTest : public AdsTest {
protected:
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    ScriptedUnit* Unit() { return device.Unit("ExampleInterstitial_ADMOB"); }
    void LoadReady() {
        Feed(s, Queue(1, kAdmob));
        Unit()->Report("OnLoaded");
        frames();
        ASSERT_EQ(s.IsReady(), EAdUnitStatus::_READY);
    }
    void CloseAd() {
        Unit()->Report("OnShowing");
        Unit()->Report("OnClosed");
        Unit()->Report("OnDestroy");
        frames(2);
    }
};

TEST_F(InterstitialTest, EveryRequestHearsClosedOnce) {
    // Not loaded yet: the status, at once (next frame), no before.
    Feed(s, Queue(1, kAdmob));
    Heard notReady;
    s.Show(notReady.Before(), notReady.Closed());
    frames(2);
    EXPECT_EQ(notReady.calls, std::vector<std::string>{"closed(_LOADING)"});

    // Shown and closed: before(true) at once, then before(false) and closed(_SHOWED) after the close.
    Unit()->Report("OnLoaded");
    frames();
    Heard shown;
    s.Show(shown.Before(), shown.Closed());
    EXPECT_EQ(shown.calls, std::vector<std::string>{"before(true)"});
    EXPECT_EQ(Unit()->calls.back(), "Show");
    // A second request while the ad is up is answered at once and leaves the first one alone.
    Heard meanwhile;
    s.Show(meanwhile.Before(), meanwhile.Closed());
    frames(2);
    EXPECT_EQ(meanwhile.calls, std::vector<std::string>{"closed(_WAIT_PERIOD)"});
    EXPECT_EQ(shown.calls.size(), 1u);
    CloseAd();
    EXPECT_EQ(shown.calls, (std::vector<std::string>{"before(true)", "before(false)", "closed(_SHOWED)"}));

    // Within the period: _WAIT_PERIOD, the banner untouched.
    Unit()->Report("OnLoaded");
    frames();
    ScenarioBanner& banner = *ScenarioBanner::Create(host);
    banner.Show();
    ASSERT_TRUE(banner._isStartered());
    Heard tooSoon;
    Advance(29);
    s.Show(tooSoon.Before(), tooSoon.Closed());
    frames(2);
    EXPECT_EQ(tooSoon.calls, std::vector<std::string>{"closed(_WAIT_PERIOD)"});
    EXPECT_FALSE(banner._isPause());
    // A late extra report of the closed ad changes nothing for anybody.
    Unit()->Report("OnDestroy");
    frames(2);
    EXPECT_EQ(shown.calls.size(), 3u);
    EXPECT_EQ(tooSoon.calls.size(), 1u);
}

TEST_F(InterstitialTest, ScreenAroundTheAdAndTheBannerComeBack) {
    LoadReady();
    ScenarioBanner& banner = *ScenarioBanner::Create(host);
    Feed(banner, Queue(0, R"({"U":2,"A":3,"L":-1,"V":0,"S":30,"P":2})"));
    device.Unit("ExampleBanner_ADMOB")->Report("OnLoaded");
    frames();
    ASSERT_TRUE(banner.Show() || banner._isShowing());
    Heard h;
    s.Show(h.Before(), h.Closed());
    EXPECT_TRUE(UnseenOwnAdLayouts::Instance()._isDarkScreen());
    EXPECT_TRUE(banner._isPause());
    EXPECT_FALSE(banner._isShowing());
    CloseAd();
    EXPECT_FALSE(UnseenOwnAdLayouts::Instance()._isDarkScreen());
    EXPECT_TRUE(banner._isShowing());
    EXPECT_TRUE(variDar->m_isBackground);
    // The next rule loads after the close.
    EXPECT_EQ(Unit()->Loads(), 2);
}

TEST_F(InterstitialTest, WithTheBannerNeverStartedClosingSetsTheBackgroundOff) {
    LoadReady();
    variDar->BannerSetFon(true);
    Heard h;
    s.Show(h.Before(), h.Closed());
    CloseAd();
    EXPECT_FALSE(variDar->m_isBackground);
    EXPECT_EQ(h.calls.back(), "closed(_SHOWED)");
}

TEST_F(InterstitialTest, AReadyAdThatFailsToShowStillEndsTheRequest) {
    LoadReady();
    // The unit reports ready but cannot bring its ad up.
    struct Unshowable : IExampleAdUnit {
        EAdUnitStatus _eAdUnitStatus() const override { return EAdUnitStatus::_READY; }
        void SetGravity(EGravity) override {}
        void Load(int, int, const RuleCrossData*) override {}
        EAdUnitStatus Show() override { return EAdUnitStatus::_FAILED; }
        void Hide() override {}
        void OnRewarded() override {}
        void Destroy() override {}
    } unshowable;
    s._adUnitLoader().mi_exampleAdUnit = &unshowable;
    Heard h;
    s.Show(h.Before(), h.Closed());
    frames(10);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"before(true)", "before(false)", "closed(_FAILED)"}));
    EXPECT_FALSE(UnseenOwnAdLayouts::Instance()._isDarkScreen());
    EXPECT_FALSE(s._isShowingAd());
    ASSERT_EQ(Sent("/report").size(), 1u);
    EXPECT_NE(SdkTest::Field(*Sent("/report")[0], "Report").find("11122"), std::string::npos);
    s._adUnitLoader().mi_exampleAdUnit = nullptr;
}

class RewardTest : public AdsTest {
protected:
    ScenarioReward& s = *ScenarioReward::Create(host);
    ScriptedUnit* Unit() { return device.Unit("ExampleReward_ADMOB"); }
    struct Result {
        int calls = 0;
        bool finished = false;
        std::string key;
    } result;
    DL_OnRewardFinished Callback() {
        return [this](bool f, const std::string& k, const std::string&) {
            ++result.calls;
            result.finished = f;
            result.key = k;
        };
    }
    void LoadReady() {
        Feed(s, Queue(2, kAdmob));
        Unit()->Report("OnLoaded");
        frames();
    }
};

TEST_F(RewardTest, DailyLimitHoldsBackTheAdUnlessForced) {
    LoadReady();
    dbLocal::_this()->SetRewardData(3, 3, 0); // three a day, three shown
    s.Show(Callback(), false, "coins", "5");
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(Unit()->calls.back(), "Load(,2)"); // not shown
    s.Show(Callback(), true, "coins", "5");
    EXPECT_EQ(Unit()->calls.back(), "Show");
    EXPECT_EQ(result.calls, 1);
}

TEST_F(RewardTest, RewardIsGrantedOnlyWhenWatchedToTheEndAndCounted) {
    LoadReady();
    s.Show(Callback(), false, "coins", "5");
    Unit()->Report("OnShowing");
    Unit()->Report("OnRewarded");
    Unit()->Report("OnClosed");
    Unit()->Report("OnDestroy");
    frames(2);
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.key, "coins");
    // The reward event's reply is the new count; it is stored.
    ASSERT_EQ(Sent("/api/ETReward").size(), 1u);
    EXPECT_EQ(SdkTest::Field(*Sent("/api/ETReward")[0], "RewardIgnore"), "0");

    // The next ad closed before the end: no reward (the day's count is not in the way: forced).
    Unit()->Report("OnLoaded");
    frames();
    s.Show(Callback(), true, "gems", "1");
    ASSERT_EQ(Unit()->calls.back(), "Show") << "the second ad is up";
    EXPECT_EQ(result.calls, 1) << "no answer while it is up";
    Unit()->Report("OnShowing");
    Unit()->Report("OnClosed");
    frames();
    EXPECT_EQ(result.calls, 2);
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.key, "gems");
}

TEST_F(RewardTest, TimeToShowingIsNeverNegative) {
    dbLocal::_this()->SetRewardData(5, 0, static_cast<int>(Now()) + 40);
    EXPECT_EQ(s.RewardGetTimeToShowing(), 40);
    Advance(100);
    EXPECT_EQ(s.RewardGetTimeToShowing(), 0);
}

} // namespace
} // namespace zanu::test
