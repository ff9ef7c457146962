/*
 * Checks the SDK's stored settings against in-memory preferences, and the table from language
 * numbers to codes. Constructing a dbLocal writes the defaults unless the first-run mark is
 * present, so two objects over one store behave like two runs of the app. The accessors are
 * overloaded: without an argument they read, with one they write. The reward test pins the shared
 * clock and has to release it at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/memory_prefs.h"
#include "sdk/core/db_local.h"
#include "sdk/core/device_language.h"
#include "sdk/core/zanu_clock.h"

using namespace zanu;

TEST(dbLocal, FirstRunWritesDefaultsOnceAndReadsFirstStartUntilCleared) {
    eng::MemoryPrefs prefs;
    {
        dbLocal db(prefs);
        EXPECT_TRUE(db._firstStart());
        EXPECT_EQ(db._sessionPeriod(), 13);
        EXPECT_EQ(db._videoVolume(), 21);
        EXPECT_EQ(db.GetScenarioRules(EAdUnitType::E::_BANNER), dbLocal::kDefaultBanner);
        EXPECT_EQ(prefs.getString("mk_scenarioRules_Interstitial"), dbLocal::kDefaultInterstitial);
        EXPECT_EQ(prefs.getString("mk_scenarioRules_Reward"), dbLocal::kDefaultReward);
        EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), -1);
        EXPECT_EQ(prefs.getInt("mk_rewardCountShowing24"), 55);
        EXPECT_TRUE(prefs.hasKey("zanu_dbLocal_6.1.1"));
        // 40 differs from the default 13, so a second run that rewrote the defaults would be
        // noticed below.
        db._sessionPeriod(40);
        db._firstStart(true); // any value clears the mark
        EXPECT_FALSE(db._firstStart());
    }
    dbLocal again(prefs); // the mark is present: nothing is rewritten
    EXPECT_EQ(again._sessionPeriod(), 40);
    EXPECT_FALSE(again._firstStart());
}

TEST(dbLocal, SetterRules) {
    eng::MemoryPrefs prefs;
    dbLocal db(prefs);
    db._sessionPeriod(5);
    // Values under the minimum are raised to it: 5 is stored as 10.
    EXPECT_EQ(db._sessionPeriod(), 10);
    db._clientID("abc");
    EXPECT_EQ(prefs.getString("mk_clientID"), "abc");
    db._domenUrlImage("http://img");
    EXPECT_EQ(prefs.getString("mk_domenUrlImage"), "http://img");
    // A type without stored rules reads as an empty string.
    EXPECT_EQ(db.GetScenarioRules(EAdUnitType::E::_GAME_TOP), "");
    // Defaults of keys never written.
    eng::MemoryPrefs empty;
    // The presence of the mark counts, not its value, so even 0 keeps the constructor from writing
    // defaults. The getters then use their own fallbacks, which can differ: the session period is
    // 10 here but 13 after a real first run.
    empty.setInt(dbLocal::mk_firstRunMark, 0);
    dbLocal bare(empty);
    EXPECT_EQ(bare._sessionPeriod(), 10);
    EXPECT_EQ(bare._videoVolume(), 21);
    EXPECT_EQ(bare._clientID(), "");
    EXPECT_TRUE(bare._isRewardAvailable());
}

TEST(dbLocal, WhichWritesAreSavedAtOnce) {
    eng::MemoryPrefs prefs;
    dbLocal db(prefs);
    const struct {
        const char* what;
        std::function<void()> write;
        int saves;
    } cases[] = {
        // The install mark is saved, so that an unclean exit does not send the install event again.
        {"first start cleared", [&] { db._firstStart(false); }, 1},
        {"client id", [&] { db._clientID("c1"); }, 0},
        {"session period", [&] { db._sessionPeriod(20); }, 1},
        {"video volume", [&] { db._videoVolume(3); }, 1},
        {"click domain", [&] { db._domenUrlClick("http://c"); }, 1},
        {"image domain", [&] { db._domenUrlImage("http://i"); }, 1},
        {"video domain", [&] { db._domenUrlVideo("http://v"); }, 1},
        {"reward data, once for all three", [&] { db.SetRewardData(4, 1, 99); }, 1},
    };
    for (const auto& c : cases) {
        // Taken just before the write, so saves made by the constructor or earlier cases do not
        // count.
        const int before = prefs.saveCount();
        c.write();
        EXPECT_EQ(prefs.saveCount() - before, c.saves) << c.what;
    }
    EXPECT_EQ(prefs.getInt("mk_rewardCountPerDayMax"), 4);
    EXPECT_EQ(prefs.getInt("mk_rewardCountShowing24"), 1);
    EXPECT_EQ(prefs.getInt("mk_rewardNextShowAvailable"), 99);
}

TEST(dbLocal, RewardAvailability) {
    eng::MemoryPrefs prefs;
    dbLocal db(prefs);
    ZanuClock::SetFixedMilliseconds(1'000'000'000'000); // 1e9 s
    const int now = 1'000'000'000;
    struct Case {
        int max, shown, next;
        bool available;
    };
    // A maximum of -1 lifts both limits, even with 999 shown and the next time still ahead.
    // Otherwise the count must be below the maximum and the next time reached; a next time equal
    // to now is already enough.
    for (Case c : {Case{-1, 999, now + 500, true}, Case{3, 3, 0, false}, Case{3, 2, 0, true},
                   Case{3, 2, now + 60, false}, Case{3, 2, now, true}, Case{0, 0, 0, false}}) {
        db.SetRewardData(c.max, c.shown, c.next);
        EXPECT_EQ(db._isRewardAvailable(), c.available) << c.max << " " << c.shown << " " << c.next;
    }
    db.SetRewardData(5, 1, now + 42);
    // Despite its name this returns the seconds left to wait, not a flag.
    EXPECT_EQ(db._isRewardTimeOk(), 42);
    // The clock is shared by the whole process; left pinned, it would freeze time for later tests.
    ZanuClock::SetFixedMilliseconds(std::nullopt);
}

TEST(DeviceLanguage, Table) {
    struct Case {
        int number;
        const char* code;
    };
    // Several codes follow the country rather than the ISO language, such as CZ, DK, JP and UA.
    // Numbers without an entry of their own, such as -1, give EN.
    for (Case c : {Case{0, "AF"}, Case{2, "EN"}, Case{7, "CZ"}, Case{8, "DK"}, Case{10, "EN"}, Case{16, "GR"},
                   Case{22, "JP"}, Case{25, "EN"}, Case{30, "RU"}, Case{31, "HR"}, Case{33, "SL"}, Case{35, "SV"},
                   Case{38, "UA"}, Case{39, "VI"}, Case{40, "ZH"}, Case{41, "ZH"}, Case{42, "EN"}, Case{43, "EN"},
                   Case{-1, "EN"}}) {
        EXPECT_EQ(DeviceLanguage::GetCode(c.number), c.code) << c.number;
    }
}
