// The scenario engine: rules from queues, the price ladder, showing limits,
// and when a new scenario is asked for.
#include <gtest/gtest.h>

#include "sdk/ads/example_ad_unit.h"
#include "tests/unit/sdk/ads_fixture.h"

namespace zanu::test {
namespace {

constexpr const char* kAdmobBanner = "ExampleBanner_ADMOB";

TEST_F(AdsTest, QueueConversionKeepsAllowedRulesAndSplitsOwnAdBlocks) {
    variDar->m_isFacebook = false;
    const std::string blocks = R"([{"Y":"a","I":"/a/i.png","S":"/a/s.png"},{"Y":"b"},{"Y":"c"},{"Y":"d"}])";
    const auto rules = AdScenarioEngine::ConvertQueue(Queue(0,
        R"({"U":1,"A":3,"L":0,"V":0,"S":30,"P":0},)"          // limit 0: skipped
        R"({"U":2,"A":4,"L":-1,"V":0,"S":30,"P":0},)"         // network not allowed
        R"({"U":3,"A":9,"L":-1,"V":0,"S":30,"P":0},)"         // game offers: no rules
        R"({"U":4,"A":12,"L":-1,"V":0,"S":30,"P":0},)"        // no such network
        R"({"U":5,"A":0,"L":-1,"V":0,"S":20,"P":0,"B":)" + blocks + "}," +
        R"({"U":6,"A":3,"L":3,"V":2,"S":25,"P":1})"));
    ASSERT_EQ(rules.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        const ARule& r = *rules[static_cast<std::size_t>(i)];
        ASSERT_NE(r.GetRuleCrossData(), nullptr);
        EXPECT_EQ(r.GetRuleId(), 5);
        EXPECT_EQ(r.m_showTime, 20);
        EXPECT_EQ(r.me_adUnitPrice, 2);     // one attempt
        EXPECT_EQ(r.m_countShowingLimit, 1); // shown at most once
    }
    EXPECT_EQ(rules[0]->GetRuleCrossData()->_urlIcon(), "/a/i.png");
    EXPECT_EQ(rules[3]->GetRuleCrossData()->_zanuAdId(), "d");
    const ARule& other = *rules[4];
    EXPECT_EQ(other.GetRuleCrossData(), nullptr);
    EXPECT_EQ(other.me_adNetworkType, EAdNetworkType::E::_ADMOB);
    EXPECT_EQ(other.GetRuleId(), 6);
    EXPECT_EQ(other.m_countShowingLimit, 3);
    EXPECT_EQ(other.m_countShowingValue, 2);
    EXPECT_EQ(other.me_adUnitPrice, 1);
    EXPECT_TRUE(AdScenarioEngine::ConvertQueue(Queue(3, R"({"U":1,"A":3,"L":-1,"V":0,"S":30,"P":0})")).empty());
}

TEST_F(AdsTest, PriceLadderWalksDownToTheRulesFloorThenMovesOn) {
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    variDar->m_isFacebook = true;
    Feed(s, Queue(1, R"({"U":1,"A":3,"L":-1,"V":0,"S":0,"P":1},{"U":2,"A":4,"L":-1,"V":0,"S":0,"P":2})"));
    ScriptedUnit* admob = device.Unit("ExampleInterstitial_ADMOB");
    ScriptedUnit* facebook = device.Unit("ExampleInterstitial_FACEBOOK");
    ASSERT_TRUE(admob && facebook);
    EXPECT_EQ(admob->calls, std::vector<std::string>{"Load(,2)"}); // no ids configured in this fixture
    admob->Report("OnFailedToLoad", {3, std::string("no fill")});
    frames();
    admob->Report("OnFailedToLoad", {3, std::string("no fill")});
    frames();
    // 2 → 1 is the floor: the rule is spent, the next rule's network starts at the top.
    EXPECT_EQ(admob->Loads(), 2);
    EXPECT_EQ(admob->calls.back(), "Load(,1)");
    EXPECT_EQ(facebook->calls, std::vector<std::string>{"Load(,2)"});
    ASSERT_EQ(s._rules().size(), 1u);
    EXPECT_EQ(s._rules().front()->GetRuleId(), 2);
    // A fill resets the ladder for the next rule.
    facebook->Report("OnLoaded");
    frames();
    EXPECT_EQ(s.IsReady(), EAdUnitStatus::_READY);
    EXPECT_EQ(s._adUnitLoader().m_eAdUnitPriceStep, 2);
}

TEST_F(AdsTest, ShowingLimitsCountFromTheServersValue) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    Feed(s, Queue(0, R"({"U":7,"A":3,"L":3,"V":2,"S":30,"P":0},{"U":8,"A":3,"L":-1,"V":0,"S":30,"P":0})"));
    ASSERT_EQ(s._rules().front()->GetRuleId(), 7);
    s.OnShowing(99); // the third counted showing: the rule is done
    ASSERT_EQ(s._rules().size(), 1u);
    EXPECT_EQ(s._rules().front()->GetRuleId(), 8);
    // An unlimited rule stays while its ads show and leaves once its ladder is exhausted.
    s.OnShowing(99);
    s.OnShowing(99);
    EXPECT_EQ(s._rules().size(), 1u);
    s.OnShowing(0);
    EXPECT_TRUE(s._rules().empty());

    // A new scenario resets the queue: counts start again from each rule's "V".
    Feed(s, Queue(0, R"({"U":9,"A":3,"L":2,"V":1,"S":30,"P":0})"));
    ASSERT_EQ(s._rules().size(), 1u);
    EXPECT_EQ(s._rules().front()->m_countShowingValue, 1);
    s.OnShowing(99);
    EXPECT_TRUE(s._rules().empty());
}

TEST_F(AdsTest, ExhaustedRulesLeaveAndAnUsedUpRuleIsSkipped) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    // V already at L: never loaded; the unlimited rule after it is.
    Feed(s, Queue(0, R"({"U":1,"A":3,"L":2,"V":2,"S":30,"P":2},{"U":2,"A":3,"L":-1,"V":0,"S":30,"P":2})"));
    ASSERT_EQ(s._rules().size(), 1u);
    EXPECT_EQ(s._adUnitLoader().m_ruleId, 2);
    EXPECT_EQ(device.Unit(kAdmobBanner)->Loads(), 1);
}

TEST_F(AdsTest, ANewScenarioIsAskedForOnlyWhenTheQueueRunsDry) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    Feed(s, Queue(0, R"({"U":1,"A":3,"L":-1,"V":0,"S":30,"P":2})"));
    const auto gsCount = [&] { return Sent("/api/gs").size() + Sent("/api/init").size(); };
    EXPECT_EQ(gsCount(), 0u);
    // More than 34 s after the scenario was made: the service is asked (init, as no init succeeded yet).
    Advance(40);
    device.Unit(kAdmobBanner)->Report("OnFailedToLoad", {3, std::string("no fill")});
    frames();
    ASSERT_EQ(Sent("/api/init").size(), 1u);
    EXPECT_EQ(SdkTest::Field(*Sent("/api/init")[0], "AdTypeId"), "0");
    EXPECT_EQ(SdkTest::Field(*Sent("/api/init")[0], "ResetQueue"), "1");
    // Dry again within the same second: the stored scenario (one admob rule at level 2) is taken
    // without a request; level 2 is locked since the failure, so that load does not start, the rule
    // leaves, and the queue dry a third time in that second waits instead of asking again.
    s.RunLoadNextAdUnit();
    EXPECT_EQ(device.Unit(kAdmobBanner)->Loads(), 1);
    EXPECT_TRUE(s._rules().empty());
    EXPECT_TRUE(s._isWaitingForScenario());
    EXPECT_EQ(gsCount(), 1u);
    // The wait (min(stored + 34, asked + 55) - now + 1 = 35 s) ends with a new request to the service.
    Advance(35);
    runSeconds(34.5f);
    EXPECT_EQ(gsCount(), 1u);
    runSeconds(1.0f);
    EXPECT_EQ(gsCount(), 2u);
}

TEST_F(AdsTest, AQueueThatRunsDryEarlyTakesTheStoredScenario) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    Feed(s, Queue(0, R"({"U":1,"A":3,"L":1,"V":0,"S":30,"P":2})"));
    s.OnShowing(99);
    Advance(34);
    s.RunLoadNextAdUnit(); // 34 s after creation: still the stored one
    EXPECT_TRUE(Sent("/api/gs").empty());
    EXPECT_TRUE(Sent("/api/init").empty());
    ASSERT_EQ(s._rules().size(), 1u);
    EXPECT_EQ(s._rules().front()->m_countShowingLimit, -1); // the stored default rule
}

TEST_F(AdsTest, NonsenseRuleNumbersAgainstANetworkThatNeverFillsEndTheQueue) {
    ScenarioBanner& s = *ScenarioBanner::Create(host);
    const TBendrix_Queue q = Queue(0,
        R"({"U":1,"A":3,"L":-1,"V":0,"S":0,"P":3},)"          // floor above the ladder's top
        R"({"U":2,"A":3,"L":-1,"V":-4,"S":-5,"P":-1},)"       // floor below the ladder's end
        R"({"U":3,"A":3,"L":1000000000,"V":0,"S":30,"P":2},)" // a limit no session reaches
        R"({"U":4,"A":3,"L":1,"V":0,"S":30,"P":2},)"
        R"({"U":5,"A":3,"L":0,"V":0,"S":30,"P":2},)"          // limit 0: no rule
        R"({"U":6,"A":12,"L":-1,"V":0,"S":30,"P":2},)"        // unknown networks: no rule
        R"({"U":7,"A":-3,"L":-1,"V":0,"S":30,"P":2},)"
        R"({"U":8,"A":3,"L":-5,"V":0,"S":30,"P":2})");        // a negative limit other than -1
    struct Read {
        int id, price, limit, count, showTime;
    };
    const std::vector<Read> expected = {{1, 2, -1, 0, 1},
                                        {2, 0, -1, 0, 1},
                                        {3, 2, ARule::kMaxShowingLimit, 0, 30},
                                        {4, 2, 1, 0, 30},
                                        {8, 2, -1, 0, 30}};
    const auto rules = AdScenarioEngine::ConvertQueue(q);
    ASSERT_EQ(rules.size(), expected.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const ARule& r = *rules[i];
        EXPECT_EQ(r.GetRuleId(), expected[i].id);
        EXPECT_EQ(r.me_adUnitPrice, expected[i].price) << "rule " << expected[i].id;
        EXPECT_EQ(r.m_countShowingLimit, expected[i].limit) << "rule " << expected[i].id;
        EXPECT_EQ(r.m_countShowingValue, expected[i].count) << "rule " << expected[i].id;
        EXPECT_EQ(r.m_showTime, expected[i].showTime) << "rule " << expected[i].id;
    }
    ASSERT_FALSE(HasFailure()) << "rules read as they came would never leave the queue";

    // Every load the network starts fails; once a level is locked its loads are refused at once,
    // so whole passes over a rule end inside the call that began them.
    Feed(s, q);
    ScriptedUnit* admob = device.Unit(kAdmobBanner);
    ASSERT_NE(admob, nullptr);
    for (int answered = 0, guard = 0; admob->Loads() > answered && guard < 20; ++guard) {
        answered = admob->Loads();
        admob->Report("OnFailedToLoad", {3, std::string("no fill")});
        frames();
    }
    for (const auto& r : s._rules()) EXPECT_GT(r->GetRuleId(), 8) << "a rule of the server's queue is still up";
    EXPECT_TRUE(s._isWaitingForScenario()) << "dry twice within a second: the queue waits for the next scenario";
}

TEST_F(AdsTest, ALoadTheNetworkDidNotStartMovesTheLadderOnWithoutFailing) {
    const struct {
        Scenario* scenario;
        int type;
        const char* unit;
        int loads; // a banner tries the next level; a full-screen unit that is loading does not start it
    } cases[] = {{ScenarioBanner::Create(host), 0, kAdmobBanner, 2},
                 {ScenarioInterstitial::Create(host), 1, "ExampleInterstitial_ADMOB", 1},
                 {ScenarioReward::Create(host), 2, "ExampleReward_ADMOB", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Feed(*c.scenario, Queue(c.type, R"({"U":1,"A":3,"L":-1,"V":0,"S":30,"P":0})"));
        ScriptedUnit* device = this->device.Unit(c.unit);
        ASSERT_NE(device, nullptr);
        device->Report("OnFailedToLoad", {ExampleAdUnit::kNotStarted, std::string("not started")});
        frames();
        // No lock on the level (a later load there may start), no failed status, the ladder moved on.
        const auto* unit = dynamic_cast<const ExampleAdUnit*>(c.scenario->_adUnit(EAdNetworkType::E::_ADMOB));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->_timeLock(2), 0);
        EXPECT_NE(unit->_eAdUnitStatus(), EAdUnitStatus::_FAILED);
        EXPECT_EQ(device->Loads(), c.loads);
        if (c.loads == 2) {
            EXPECT_EQ(device->calls.back(), "Load(,1)");
        }
    }
}

TEST_F(AdsTest, ScenarioWithoutRulesStaysIdle) {
    ScenarioInterstitial& s = *ScenarioInterstitial::Create(host);
    s.RunLoadNextAdUnit();
    Advance(100);
    s.RunLoadNextAdUnit();
    EXPECT_TRUE(http.sent().empty());
    EXPECT_TRUE(device.units.empty());
}

} // namespace
} // namespace zanu::test
