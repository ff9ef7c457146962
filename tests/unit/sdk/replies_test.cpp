/*
 * Feeds reply texts to the SDK's parsers and checks what they store in the settings, what they
 * hand back and what they report as crashes. The fixture puts one in-memory settings store under
 * the local database and a recording crash target behind the reporting calls, so a test can read
 * both sides of a parse. A bad scalar falls back to its default and is reported as a warning,
 * while text that cannot be parsed at all changes nothing. The parsers and the crash target are
 * reached through statics, so callbacks and targets set by a test must be taken back before the
 * objects behind them go away.
 */
#include <gtest/gtest.h>

#include "engine/platform/memory_prefs.h"
#include "sdk/ads/bendrix.h"
#include "sdk/core/db_local.h"
#include "sdk/core/dev_info.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/t_bendrix_init.h"
#include "sdk/net/t_bendrix_scenario.h"
#include "sdk/net/t_events.h"
#include "sdk/net/t_rate.h"

using namespace zanu;

namespace {
// Keeps each report as one line, "E" for an error or "W" for a warning, then class, method, code
// and message, so tests can compare text and count reports in order.
struct CrashLog : ICrashReport {
    std::vector<std::string> lines;
    void CrashError(const std::string& c, const std::string& m, const std::string& code,
                    const std::string& msg) override {
        lines.push_back("E " + c + " " + m + " " + code + " " + msg);
    }
    void CrashWarn(const std::string& c, const std::string& m, const std::string& code,
                   const std::string& msg) override {
        lines.push_back("W " + c + " " + m + " " + code + " " + msg);
    }
};

// The settings store is declared before the database built on it, so it is constructed first and
// destroyed last. The destructor clears the crash target before the log it points to is destroyed,
// and resets the rating statics so that values parsed in one test do not reach the next.
struct Replies : ::testing::Test {
    eng::MemoryPrefs prefs;
    dbLocal db{prefs};
    CrashLog crashes;
    Replies() { CrashReport::SetTarget(&crashes); }
    ~Replies() override {
        CrashReport::SetTarget(nullptr);
        TRate::ResetStatics();
    }
};

// One reply serves both the init and the scenario parser. The key "N" occurs under "R" and under
// "A" with different values, so reading it from the wrong object would show, and "V" is empty to
// test that an empty domain does not overwrite a stored one.
const char* kInit = R"({"E":"","G":{"SessionPeriod":25,"RD":"http://click","P":"http://img","V":"",
  "Banner_IO_Screen_H":1,"Banner_IO_Screen_W":2,"Banner_Icon_H":3,"Banner_Screen_H":4,"Banner_Screen_W":5,
  "Inter_Icon_H":6,"Inter_Screen_H":7,"Inter_Screen_W":8},"R":{"I":false,"D":5,"S":1,"N":1700000123},"A":{"N":3},
  "Q":[{"A":0,"R":[{"U":7,"A":5,"L":1,"V":4,"S":20,"P":2,"T":"t","I":"i","R":9,"C":"c",
  "B":[{"Y":"ad1","C":"/c","S":"/s.png","I":"/i.png","V":"/v.mp4","T":"Title","D":"Text"},{"Y":"ad2"}]}]}],"X":1})";
} // namespace

TEST_F(Replies, InitAppliesRewardDomainsPeriodAndSizes) {
    db._domenUrlVideo("http://stored-video");
    std::vector<float> sizes;
    // The callbacks are static and capture a local vector by reference, so they are set back to
    // null right after the parse; a later parse would otherwise write into a dead vector.
    TBendrix_Init::mDL_onBannerSizes = [&](float a, float b, float c, float d, float e) {
        sizes.insert(sizes.end(), {a, b, c, d, e});
    };
    TBendrix_Init::mDL_onInterstitialSizes = [&](float a, float b, float c) { sizes.insert(sizes.end(), {a, b, c}); };
    EXPECT_TRUE(TBendrix_Init::Parse(kInit, db));
    TBendrix_Init::mDL_onBannerSizes = nullptr;
    TBendrix_Init::mDL_onInterstitialSizes = nullptr;
    EXPECT_EQ(db._sessionPeriod(), 25);
    EXPECT_EQ(db._domenUrlClick(), "http://click");
    EXPECT_EQ(db._domenUrlImage(), "http://img");
    EXPECT_EQ(db._domenUrlVideo(), "http://stored-video"); // empty leaves the stored one
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 5);
    EXPECT_EQ(prefs.getInt("mk_rewardCountShowing24"), 1);
    EXPECT_EQ(prefs.getInt("mk_rewardNextShowAvailable"), 1700000123); // each of the three from its own key
    // The sizes in the reply are numbered 1 to 8 in the order the callbacks take them: five for
    // the banner, then three for the interstitial. A swapped pair would change the order here.
    EXPECT_EQ(sizes, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(crashes.lines.empty());
}

TEST_F(Replies, InitWithErrorTextAppliesNothingAndWithoutGlobalsResetsPeriod) {
    db._domenUrlClick("http://old");
    // Error text is still a successful parse, so the result is true, but the rest of the reply is
    // ignored. The period stays 13, which is what reads back before any reply has been applied.
    EXPECT_TRUE(TBendrix_Init::Parse(R"({"E":"busy","G":{"SessionPeriod":99,"RD":"x"},"R":{"D":9}})", db));
    EXPECT_EQ(db._sessionPeriod(), 13);
    EXPECT_EQ(db._domenUrlClick(), "http://old");
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), -1);

    EXPECT_TRUE(TBendrix_Init::Parse(R"({"R":{"I":true,"D":9}})", db));
    // A reply that is applied without a period sets 10. That differs from the untouched 13, so the
    // two cases can be told apart.
    EXPECT_EQ(db._sessionPeriod(), 10);
    EXPECT_EQ(db._domenUrlClick(), "http://old");
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), -1); // "I" set: nothing stored
}

TEST_F(Replies, NullReadsAsAMissingKey) {
    db._domenUrlClick("http://old");
    // Each null here acts as if its key were absent: the period becomes 10 as in a reply without
    // "G", the stored domain stays, and no type warning is raised.
    EXPECT_TRUE(TBendrix_Init::Parse(R"({"E":null,"G":{"SessionPeriod":null,"RD":null},"R":null,"A":null,"Q":null})", db));
    EXPECT_EQ(db._sessionPeriod(), 10);
    EXPECT_EQ(db._domenUrlClick(), "http://old");
    TBendrix_Scenario scenario;
    std::string error;
    EXPECT_TRUE(TBendrix_Scenario::Read(R"({"Q":[{"A":null,"R":[{"U":null,"L":null,"B":null}]}]})", scenario, error))
        << error;
    EXPECT_EQ(scenario.Q.at(0).R.at(0).L, 0);
    EXPECT_TRUE(TBendrix_Reward::Parse(R"({"I":null,"D":3,"S":null,"N":null})", db));
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 3);
    EXPECT_EQ(TEvents::Parse(R"({"Result":null})"), 0);
    EXPECT_TRUE(crashes.lines.empty());
}

TEST_F(Replies, BrokenTextIsAParseFailureThatChangesNothing) {
    // The brackets are balanced, so only the nesting of 100000 levels is wrong with this text. A
    // parser that recursed without a limit would run out of stack instead of returning false.
    const std::string deep = "{\"G\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The second text is valid JSON but not an object, which counts as a parse failure too.
    for (const std::string& bad : {std::string(""), std::string("[]"), std::string("nul"), deep}) {
        EXPECT_FALSE(TBendrix_Init::Parse(bad, db)) << bad.substr(0, 20);
    }
    EXPECT_EQ(db._sessionPeriod(), 13);
    EXPECT_TRUE(crashes.lines.empty()); // init failures are silent
}

// A service that retypes one field must not switch the rest of the reply off: the field reads
// as its default, is reported once, and everything else is applied.
TEST_F(Replies, AWronglyTypedFieldReadsAsItsDefaultAndTheRestIsApplied) {
    struct Case {
        const char* reply;
        int sessionPeriod;
        const char* clickDomain;
        const char* reported;
    };
    // Each row spoils one field, and a different one each time. In the fourth, 1e300 is a number
    // but fits no int, so it is reported as out of range rather than as a wrong type.
    const Case cases[] = {
        {R"({"A":{"N":"x"},"G":{"SessionPeriod":30,"RD":"http://c"},"R":{"D":4}})", 30, "http://c", "\"N\" is not a number"},
        {R"({"G":{"SessionPeriod":"x","RD":"http://c"},"R":{"D":4}})", 10, "http://c", "\"SessionPeriod\" is not a number"},
        {R"({"G":{"SessionPeriod":30,"RD":7},"R":{"D":4}})", 30, "http://old", "\"RD\" is not a string"},
        {R"({"G":{"SessionPeriod":30},"R":{"D":1e300}})", 30, "http://old", "\"D\" is out of range"},
        {R"({"G":{"SessionPeriod":30},"R":5})", 30, "http://old", "\"R\" is not an object"},
    };
    for (const auto& c : cases) {
        // A fresh store for each row keeps a period or domain applied by one row from passing the
        // check of the next.
        eng::MemoryPrefs freshPrefs;
        dbLocal fresh{freshPrefs};
        fresh._domenUrlClick("http://old");
        crashes.lines.clear();
        EXPECT_TRUE(TBendrix_Init::Parse(c.reply, fresh)) << c.reply;
        EXPECT_EQ(fresh._sessionPeriod(), c.sessionPeriod) << c.reply;
        EXPECT_EQ(fresh._domenUrlClick(), c.clickDomain) << c.reply;
        ASSERT_EQ(crashes.lines.size(), 1u) << c.reply;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; text after the reason is left open.
        EXPECT_EQ(crashes.lines[0].rfind("W TBendrix_Init Parse 402 " + std::string(c.reported), 0), 0u) << crashes.lines[0];
        // The same problem again is not sent again.
        crashes.lines.clear();
        EXPECT_TRUE(TBendrix_Init::Parse(c.reply, fresh));
        EXPECT_TRUE(crashes.lines.empty()) << c.reply;
    }
    // The reward data applies past a retyped field of its own.
    EXPECT_TRUE(TBendrix_Reward::Parse(R"({"I":"no","D":6,"S":2,"N":1})", db));
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 6);
}

TEST_F(Replies, AnUnreadableErrorFieldAppliesNothingAndListsStayStrict) {
    db._domenUrlClick("http://old");
    // The error field is the exception to the default rule: an unreadable one counts as an error,
    // so the period and domain beside it are not applied.
    EXPECT_TRUE(TBendrix_Init::Parse(R"({"E":3,"G":{"SessionPeriod":30,"RD":"http://new"}})", db));
    EXPECT_EQ(db._sessionPeriod(), 13);
    EXPECT_EQ(db._domenUrlClick(), "http://old");
    TBendrix_Scenario s;
    std::string error;
    // A queue or rule list of the wrong type fails the whole read, while a wrong number inside a
    // rule only becomes 0 and its neighbour "S" keeps its 20.
    EXPECT_FALSE(TBendrix_Scenario::Read(R"({"Q":{}})", s, error));
    EXPECT_FALSE(TBendrix_Scenario::Read(R"({"Q":[{"A":0,"R":"x"}]})", s, error));
    ASSERT_TRUE(TBendrix_Scenario::Read(R"({"Q":[{"A":0,"R":[{"U":"x","S":20}]}]})", s, error)) << error;
    EXPECT_EQ(s.Q[0].R[0].U, 0);
    EXPECT_EQ(s.Q[0].R[0].S, 20);
}

TEST_F(Replies, ScenarioQueuesRulesAndBlocksWithDefaults) {
    TBendrix_Scenario s;
    std::string error;
    ASSERT_TRUE(TBendrix_Scenario::Read(kInit, s, error)) << error;
    ASSERT_EQ(s.Q.size(), 1u);
    ASSERT_EQ(s.Q[0].R.size(), 1u);
    const TBendrix_Rule& r = s.Q[0].R[0];
    // Every field a distinct value, so that two swapped fields show.
    EXPECT_EQ((std::vector<int>{r.U, r.A, r.L, r.V, r.S, r.P}), (std::vector<int>{7, 5, 1, 4, 20, 2}));
    ASSERT_EQ(r.B.size(), 2u);
    const TBendrix_Block& b = r.B[0];
    EXPECT_EQ((std::vector<std::string>{b.Y, b.C, b.S, b.I, b.V, b.T, b.D}),
              (std::vector<std::string>{"ad1", "/c", "/s.png", "/i.png", "/v.mp4", "Title", "Text"}));
    EXPECT_EQ(r.B[1].Y, "ad2");
    EXPECT_EQ(r.B[1].C, "");

    // The same object is read into again, so the old queue's values must not show through: an
    // empty rule reads 0, and a reply without "Q" leaves no queues.
    ASSERT_TRUE(TBendrix_Scenario::Read(R"({"Q":[{"R":[{}]}]})", s, error));
    EXPECT_EQ(s.Q[0].A, 0);
    EXPECT_EQ(s.Q[0].R[0].L, 0);
    ASSERT_TRUE(TBendrix_Scenario::Read("{}", s, error));
    EXPECT_TRUE(s.Q.empty());
    EXPECT_FALSE(TBendrix_Scenario::Read(R"({"Q":[{"R":[5]}]})", s, error));
    EXPECT_FALSE(TBendrix_Scenario::Read(R"({"Q":{}})", s, error));

    TBendrix_Queue q;
    // The built-in interstitial default is one bare queue without the outer "Q", hence the
    // separate reader. Checking it here catches an edit that makes the constant unreadable.
    ASSERT_TRUE(TBendrix_Scenario::ReadQueue(dbLocal::kDefaultInterstitial, q, error));
    EXPECT_EQ(q.A, 1);
    EXPECT_EQ(q.R[0].A, 3);
    EXPECT_EQ(q.R[0].S, 3);
}

TEST_F(Replies, RewardRateAndEvents) {
    EXPECT_TRUE(TBendrix_Reward::Parse(R"({"I":false,"D":5,"S":1,"N":0})", db));
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 5);
    EXPECT_FALSE(TBendrix_Reward::Parse("oops", db));
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 5);

    // Absent fields read -1; a star count of at most 0 becomes 2.
    const struct {
        const char* reply;
        int next, qid, stars;
    } rates[] = {
        {R"({"N":30,"Q":4})", 30, 4, 2}, {R"({"R":0})", -1, -1, 2}, {R"({"R":-3})", -1, -1, 2},
        {R"({"R":1})", -1, -1, 1},       {R"({"N":0,"Q":0,"R":5})", 0, 0, 5},
    };
    for (const auto& c : rates) {
        TRate::Parse(c.reply);
        EXPECT_EQ((std::vector<int>{TRate::RATE_APP_TIME_SHOW_NEXT, TRate::QID, TRate::MIN_COUNT_STAR_FOR_SHOW}),
                  (std::vector<int>{c.next, c.qid, c.stars}))
            << c.reply;
    }
    // A failed parse leaves the statics alone: 5 is still the star count of the last row above.
    TRate::Parse("");
    EXPECT_EQ(TRate::MIN_COUNT_STAR_FOR_SHOW, 5);

    EXPECT_EQ(TEvents::Parse(R"({"Result":2})"), 2);
    EXPECT_EQ(TEvents::Parse("{}"), 0);
    EXPECT_EQ(TEvents::Parse("<html>"), 0);

    // The three reports come from "oops", the empty rating reply and the HTML text, in that order.
    // The empty event object reads as 0 without a report.
    ASSERT_EQ(crashes.lines.size(), 3u);
    EXPECT_EQ(crashes.lines[0].rfind("E TBendrix_Reward Parse 401 ", 0), 0u);
    EXPECT_EQ(crashes.lines[1].rfind("E TRate Parse 401 ", 0), 0u);
    EXPECT_EQ(crashes.lines[2].rfind("E TEvents Parse 401 ", 0), 0u);
}

TEST_F(Replies, EmptyRewardReplyIsReportedAndStoresNothing) {
    // The ads object finds the database through its singleton, so one is created over the
    // fixture's settings, where the checks below look.
    dbLocal::Create(prefs);
    Bendrix::Create(nullptr)->OnRewardData("");
    Bendrix::Release();
    dbLocal::Release();
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), -1);
    // Exactly one report: the empty text is caught before the reward parser could add its own 401.
    ASSERT_EQ(crashes.lines.size(), 1u);
    EXPECT_EQ(crashes.lines[0], "E Bendrix OnRewardData 403 _json.Length = 0");
}

TEST_F(Replies, DeviceClientIdFallsBackToTheStoredOneOrIsReported) {
    const struct {
        const char* reported;
        const char* stored;
        const char* used;
        bool reportedAsCrash;
    } cases[] = {
        {"new-id", "", "new-id", false},
        {"new-id", "old-id", "new-id", false},
        {"", "old-id", "old-id", false},
        {"", "", "", true},
    };
    dbLocal::Create(prefs);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reported) + " / " + c.stored);
        crashes.lines.clear();
        db._clientID(c.stored);
        DevInfo info("org.example", EStoreType::_AMAZON);
        // The save count is taken after the stored id is set up, so it would show a flush made by
        // OnCreate itself.
        const int saves = prefs.saveCount();
        info.OnCreate(2, c.reported, "OS 9", "b77");
        EXPECT_EQ(info._CLIENT_ID(), c.used);
        // The test on the first character asks whether a client id was reported at all; only then
        // does it replace the stored one.
        EXPECT_EQ(db._clientID(), *c.reported ? c.reported : c.stored); // a new id is kept, not flushed
        EXPECT_EQ(prefs.saveCount(), saves);
        EXPECT_EQ((std::vector<std::string>{info._OPERATING_SYSTEM_VERSION(), info._BUNDLE_CODE(), info._STORE_TYPE()}),
                  (std::vector<std::string>{"OS 9", "b77", "3"}));
        EXPECT_EQ(info._CLIENT_TYPE(), 2);
        EXPECT_EQ(crashes.lines, c.reportedAsCrash ? std::vector<std::string>{"E DevInfo OnCreate 401 _clientId.Length = 0"}
                                                   : std::vector<std::string>{});
    }
    dbLocal::Release();
}
