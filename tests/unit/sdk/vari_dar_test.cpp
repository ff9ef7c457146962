/*
 * Checks what VariDar answers to a game that asks for ads. A type that is not in use gets a fixed
 * answer within the call itself, so a game never waits for a callback that will not come. A type
 * in use is passed on to its scenario, which drives the ad unit on the fake device. The package
 * name for each store and a Fader without a cover are checked as well.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/fader.h"
#include "tests/unit/sdk/ads_fixture.h"

using namespace zanu;

TEST(VariDar, TypesNotInUseAnswerAtOnce) {
    eng::World world;
    auto* v = world.createNode("sdk")->add<VariDar>();
    std::vector<EAdUnitStatus> closed;
    bool before = false;
    v->InterstitialShow([&](bool) { before = true; }, [&](EAdUnitStatus s) { closed.push_back(s); });
    EXPECT_EQ(closed, std::vector<EAdUnitStatus>{EAdUnitStatus::_NOT_USED});
    EXPECT_FALSE(before);
    EXPECT_FALSE(v->BannerShow());
    EXPECT_EQ(v->BannerGetHeight(), 0.0f);
    EXPECT_EQ(v->RewardGetTimeToShowing(), 99);
    // Starts as true, so a callback that never ran would fail the check below.
    bool finished = true;
    std::string key;
    v->RewardShow([&](bool f, const std::string& k, const std::string&) { finished = f; key = k; }, "coins", "5");
    EXPECT_FALSE(finished);
    // The key comes back even on a refusal, so the caller can tell which reward was asked for.
    EXPECT_EQ(key, "coins");
    v->InterstitialSetPeriodShow(30);
    // A period of 0 is ignored and the earlier 30 stays.
    v->InterstitialSetPeriodShow(0);
    EXPECT_EQ(v->_interstitialPeriodShow(), 30);
}

TEST(VariDar, PackageNameByStore) {
    eng::World world;
    auto* v = world.createNode("sdk")->add<VariDar>();
    v->m_applicationIdentifier = "com.example.carwash";
    // Not what Google Play answers with here: the application identifier is expected instead.
    v->m_GooglePlay_PackageName = "abc";
    v->m_Huawei_AppID = "123";
    v->m_Apple_AppID = "id99";
    v->m_Amazon_PackageName = "com.example.amazon";
    struct Case {
        EStoreType store;
        const char* expected;
    };
    for (Case c : {Case{EStoreType::_GOOGLE_PLAY, "com.example.carwash"}, Case{EStoreType::_HUAWEI, "123"},
                   Case{EStoreType::_APPLE, "id99"}, Case{EStoreType::_AMAZON, "com.example.amazon"}}) {
        // The store is changed on the same object, so GetPackageName has to look at it on each
        // call.
        v->me_storeType = c.store;
        EXPECT_EQ(v->GetPackageName(), c.expected);
    }
}

TEST(Fader, WithoutCoverAnswersAtOnce) {
    int calls = 0;
    Fader::_this()->StartingFrom50([&] { ++calls; });
    // Both callbacks run before the call returns, which makes three with the one above.
    Fader::_this()->StartingTo100([&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

namespace zanu::test {
namespace {

TEST_F(AdsTest, FacadeForwardsToTheScenariosOfTypesInUse) {
    // The singletons checked next exist only once this has run.
    engine->CreateScenarios();
    ASSERT_TRUE(ScenarioBanner::_this() && ScenarioInterstitial::_this() && ScenarioReward::_this());
    EXPECT_EQ(variDar->IsInterstitialReady(), EAdUnitStatus::_NULL); // exists, nothing loaded
    // Banners wanted before one is loaded: false now, shown by itself once loaded.
    EXPECT_FALSE(variDar->BannerShow());
    Feed(*ScenarioBanner::_this(), Queue(0, R"({"U":1,"A":3,"L":-1,"V":0,"S":30,"P":2})"));
    device.Unit("ExampleBanner_ADMOB")->Report("OnLoaded");
    frames();
    // BannerShow is not called again: the earlier refused call left the wish that shows the banner
    // now.
    EXPECT_TRUE(ScenarioBanner::_this()->_isShowing());
    EXPECT_EQ(device.Unit("ExampleBanner_ADMOB")->calls.back(), "Show");
    variDar->BannerSetGravity(EGravity::TOP);
    // No frame is stepped in between, so the gravity reaches the unit within the call.
    EXPECT_EQ(device.Unit("ExampleBanner_ADMOB")->calls.back(), "SetGravity");
    variDar->BannerHide();
    EXPECT_FALSE(ScenarioBanner::_this()->_isShowing());

    // A type switched off answers as not in use even with its scenario there.
    variDar->m_interstitialIsUse = false;
    variDar->m_bannerIsUse = false;
    std::vector<EAdUnitStatus> closed;
    variDar->InterstitialShow([](bool) { FAIL() << "before must not be called"; },
                              [&](EAdUnitStatus st) { closed.push_back(st); });
    EXPECT_EQ(closed, std::vector<EAdUnitStatus>{EAdUnitStatus::_NOT_USED}); // synchronously
    EXPECT_EQ(variDar->BannerGetHeight(), 0.0f);
    EXPECT_FALSE(variDar->BannerShow());
}

} // namespace
} // namespace zanu::test
