/*
 * Drives the level controller through startup, level switches, back presses and exit, with levels,
 * cars and ads replaced by small recording classes. These append to a log shared through one
 * global pointer, so a test can check the order of a whole switch by comparing strings. FlowTest
 * wires the controller on an inactive node; startGame wakes it, frames moves time on by sixtieths
 * of a second, and a switch that asked for an interstitial waits until the test calls close. The
 * other tests check the first-start hold and a saved setting against preference stores of their
 * own.
 */
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/sqlite_prefs.h"
#include "plugins/zanu/zanu_local_sdk.h"
#include "game/audio/audio_controller.h"
#include "game/flow/config_games.h"
#include "game/flow/config_main.h"
#include "game/flow/first_start_ad_hold.h"
#include "game/flow/game_main_class.h"
#include "game/flow/i_cars_catalogue.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_object.h"
#include "game_fixture.h"
#include "sdk/ads/vari_dar.h"

namespace game::test {
namespace {

// Points at the running fixture's log. It is null outside a FlowTest, and note then drops its
// text.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

class TestLevel : public GameMainClass {
public:
    void Init() override { note("init " + node().name()); }
    void OnSceneStart() override { note("start " + node().name()); }
    void PreDestroy() override { note("preDestroy " + node().name()); }
    void OnSceneChangeDelay_Virtual() override { note("fadeToCovered " + node().name()); }
};

// A component, so that a node can own it, and an ICarsCatalogue, so that the controller can hold
// it through the interface.
class FakeCars : public eng::Component, public ICarsCatalogue {
public:
    void Init() override { note("carsInit"); }
    void AddCarsAll() override { note("carsReturned"); }
    void ReleaseParkedCars() override {}
    void ReleaseUnshownImages() override {}
};

/// Holds the interstitial's callbacks until the test closes it.
class FakeAds : public zanu::VariDar {
public:
    zanu::DL_OnInterstitialBeforeShow before;
    zanu::DL_OnInterstitialClosed closed;
    int requests = 0;
    void InterstitialShow(zanu::DL_OnInterstitialBeforeShow b, zanu::DL_OnInterstitialClosed c) override {
        ++requests;
        note("interstitial");
        before = std::move(b);
        closed = std::move(c);
    }
    void close() {
        // The member is emptied before the call, so a new request made inside the callback can
        // store its own without losing it. A second close finds nothing to call.
        auto c = std::move(closed);
        closed = nullptr;
        if (c) c(zanu::EAdUnitStatus::_NOT_USED);
    }
};

class FlowTest : public GameTest {
protected:
    std::vector<std::string> log;
    FakeAds* ads = nullptr;
    std::unique_ptr<zanu::ZanuLocalSdk> sdk;
    LevelPrefabController* levels = nullptr;
    AudioController* audio = nullptr;
    int quits = 0;

    void SetUp() override {
        GameTest::SetUp();
        eng::Prefs::current().setInt(FirstStartAdHold::kStageDoneKey, 1); // a game played before
        g_log = &log;
        // This is static, so without the reset the level left by one test would be the next test's
        // previous level.
        LevelPrefabController::prevLevelType = LEVEL_TYPE::None;
        LevelPrefabController::applicationQuit = [this] { ++quits; };
        ads = world.createNode("Ads")->add<FakeAds>();
        ads->Publish();
        sdk = std::make_unique<zanu::ZanuLocalSdk>(); // a started SDK without a network
        ASSERT_TRUE(sdk->Start(loop));
        auto level = [this](const char* name, LEVEL_TYPE cur, LEVEL_TYPE prev, LEVEL_TYPE next) {
            // The builder runs when the controller creates the level, not here, so "created" marks
            // the moment of building. It copies the level types because this lambda's arguments
            // are gone by then.
            world.registerTemplate(std::string("Levels/") + name, [=](eng::Node& root) {
                auto* l = root.add<TestLevel>();
                l->curentLevel = cur;
                l->prevLevel = prev;
                l->nextLevel = next;
                note(std::string("created ") + root.name());
            });
        };
        level("Menu", LEVEL_TYPE::Menu, LEVEL_TYPE::Exit, LEVEL_TYPE::Street);
        level("Street", LEVEL_TYPE::Street, LEVEL_TYPE::Menu, LEVEL_TYPE::Menu);
        audio = world.createNode("Audio")->add<AudioController>();
        eng::Node* n = world.createNode("Levels");
        // Inactive, so the controller does not wake while its fields are still being filled;
        // startGame activates it.
        n->setActive(false);
        levels = n->add<LevelPrefabController>();
        levels->isLoadFromAwake = true;
        levels->list_GamesMainPrefabs = {{"", LEVEL_TYPE::None},
                                         {"Levels/Menu", LEVEL_TYPE::Menu},
                                         {"Levels/Street", LEVEL_TYPE::Street}};
        levels->mc_audioController = eng::Ref<AudioController>(audio);
        levels->mc_touchController = eng::Ref<TouchController>(touch);
        levels->mc_cameraController = eng::Ref<CameraController>(cameras);
        levels->mc_cameraFadeController = eng::Ref<CameraFadeController>(fade);
        levels->mc_carsController = eng::Ref<ICarsCatalogue>(n->add<FakeCars>());
    }
    void TearDown() override {
        // The log is destroyed before the world, which lives in the base fixture, so a level torn
        // down with the world must not find this pointer still set.
        g_log = nullptr;
        LevelPrefabController::applicationQuit = nullptr;
    }
    void startGame() {
        // Sixty frames are one second, enough to create and initialise the first level and finish
        // the 0.8 s fade.
        levels->node().setActive(true);
        frames(60);
    }
    // Null while no level exists, as between the old level's removal and the new one's creation.
    TestLevel* current() { return dynamic_cast<TestLevel*>(GameMainClass::instance.get()); }
};

TEST_F(FlowTest, ColdStartCreatesTheFirstLevelWithoutAnInterstitial) {
    // Differs from the fixture's 1, so the reset shows.
    camera->orthographicSize = 3;
    startGame();
    EXPECT_EQ(log, (std::vector<std::string>{"carsInit", "created Menu", "init Menu", "start Menu"}));
    EXPECT_EQ(ads->requests, 0);
    EXPECT_EQ(LevelPrefabController::prevLevelType, LEVEL_TYPE::None);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1); // every level start resets the camera
    EXPECT_FLOAT_EQ(cover->color.a, 0);
}

TEST_F(FlowTest, AFirstStartShowsNoInterstitialAtItsFirstSwitches) {
    eng::Prefs::current().deleteKey(FirstStartAdHold::kStageDoneKey); // an empty store: the first start
    startGame();
    log.clear();
    // 5400 frames are 90 s, so time no longer holds the ad back and only the missing finished
    // stage can.
    frames(90 * 60); // more than the quiet minute
    current()->OnLevelComplete();
    // Long enough for the 0.8 s fade, the creation and the Init, but not for the uncovering, so no
    // "start Street" is logged. Nothing waits for close, as no ad was requested.
    frames(60);
    EXPECT_EQ(ads->requests, 0) << "no stage finished yet";
    EXPECT_EQ(log, (std::vector<std::string>{"fadeToCovered Menu", "preDestroy Menu", "carsReturned", "created Street",
                                             "init Street"}));
    EXPECT_FALSE(eng::Prefs::current().hasKey(FirstStartAdHold::kStageDoneKey));
}

TEST(FirstStartAdHoldTest, InterstitialsWaitForAStageFinishedWithNextAndTheFirstMinute) {
    using L = LEVEL_TYPE;
    struct Switch {
        L from, to;
        float at;
        bool allowed;
    };
    // The switches of a run share one hold, so earlier ones count. In the second run a stage is
    // finished at 40 s, yet 40 and 59 are inside the minute and only 61 passes. In the first,
    // going from washing back to the menu finishes nothing, so even 200 s is refused.
    const struct {
        const char* name;
        std::vector<Switch> switches;
    } runs[] = {
        {"no stage finished, whatever the time",
         {{L::Menu, L::Introduction, 20, false}, {L::Workshop_Wash, L::Menu, 70, false}, {L::Menu, L::Introduction, 200, false}}},
        {"the first Next within the minute, the next switch after it",
         {{L::Workshop_Wash, L::Workshop_Paint, 40, false}, {L::Workshop_Paint, L::Menu, 59, false},
          {L::Menu, L::Introduction, 61, true}}},
        {"the painting's Next after the minute", {{L::Workshop_Paint, L::Street, 75, true}}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        // An empty store makes each run a first start. It dies with the loop body, so it is
        // detached at the end.
        eng::MemoryPrefs prefs;
        eng::Prefs::setCurrent(&prefs);
        FirstStartAdHold hold;
        hold.Begin();
        EXPECT_TRUE(hold.IsFirstStart());
        for (const Switch& s : run.switches)
            EXPECT_EQ(hold.AllowsInterstitial(s.from, s.to, s.at), s.allowed) << s.at;
        // The next start of the same game is no first start: its switches follow the scenario.
        FirstStartAdHold next;
        next.Begin();
        // Holds for both outcomes: a run that stored the key ends the first start, and one that
        // did not leaves the next start a first one too.
        EXPECT_EQ(next.IsFirstStart(), !prefs.hasKey(FirstStartAdHold::kStageDoneKey));
        if (!next.IsFirstStart()) {
            EXPECT_TRUE(next.AllowsInterstitial(L::Menu, L::Introduction, 1));
        }
        eng::Prefs::setCurrent(nullptr);
    }
}

TEST_F(FlowTest, OneSwitchRunsInOrder) {
    startGame();
    log.clear();
    // A watched object and a looping sound give the switch something to clear.
    eng::Node* objNode = world.createNode("Obj");
    auto* obj = objNode->add<TouchObject>();
    touch->AddObject(obj);
    frames();
    audio->PlaySoundLoop(SOUND_TYPE::car_move, 0);
    TestLevel* menu = current();
    menu->OnLevelComplete();
    frames(); // touch objects off the list, the fade not yet started
    EXPECT_FALSE(touch->IsWatched(obj));
    EXPECT_EQ(log, (std::vector<std::string>{"fadeToCovered Menu"}));
    // With the frame above this makes 46 frames, 0.77 s; the three that follow reach 49, or 0.82
    // s, past the end of the fade.
    frames(45);
    EXPECT_EQ(log.size(), 1u); // still fading (0.8 s)
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"fadeToCovered Menu", "preDestroy Menu", "carsReturned", "interstitial"}));
    EXPECT_FALSE(audio->IsSoundPlay(SOUND_TYPE::car_move));
    EXPECT_FALSE(GameMainClass::instance); // the old level is gone
    EXPECT_EQ(LevelPrefabController::prevLevelType, LEVEL_TYPE::Menu);

    ads->before(true); // touch stops; its node, shared with the audio and the cameras, stays active
    EXPECT_TRUE(touch->node().activeSelf());
    ads->before(false);
    frames(3);
    EXPECT_EQ(log.size(), 4u); // nothing is created before the closed callback
    // The callback runs inside close, yet the log does not grow: the level is built in the next
    // frame and initialised in the one after.
    ads->close();
    EXPECT_EQ(log.size(), 4u);
    frames();
    EXPECT_EQ(log.back(), "created Street");
    frames();
    EXPECT_EQ(log.back(), "init Street");
    frames(49);
    EXPECT_EQ(log.back(), "start Street");
    EXPECT_EQ(current()->curentLevel, LEVEL_TYPE::Street);
}

/// What a level's art holds while it lives.
class HeldArt : public eng::Component {
public:
    std::vector<std::shared_ptr<std::string>> held;
};

TEST_F(FlowTest, ASwitchLetsGoOfTheOldLevelsArtBeforeBuildingAndKeepsWhatANewLevelHeldBefore) {
    eng::Resources resources(std::filesystem::temp_directory_path());
    eng::Resources::setCurrent(&resources);
    std::map<std::string, int> loads;
    std::map<std::string, std::weak_ptr<std::string>> made;
    // Counts real loads. The weak pointer tells whether a value is still held somewhere without
    // holding it itself.
    resources.setLoader<std::string>([&](eng::Resources&, const std::string& path) {
        ++loads[path];
        auto value = std::make_shared<std::string>(path);
        made[path] = value;
        return value;
    });
    std::vector<std::string> stillMadeAtBuild; // what another level used and was still held
    auto art = [&](std::string mine, std::string other, LEVEL_TYPE type, LEVEL_TYPE next) {
        return [&, mine, other, type, next](eng::Node& root) {
            // For an asset not loaded yet, the map adds an empty weak pointer, which counts as
            // expired, so a first build reports nothing.
            if (!made[other].expired()) stillMadeAtBuild.push_back(other);
            auto* l = root.add<TestLevel>();
            l->curentLevel = type;
            l->nextLevel = next;
            auto* held = root.add<HeldArt>();
            for (const auto& p : {std::string("sky"), mine}) held->held.push_back(eng::Resources::current().load<std::string>(p));
        };
    };
    world.registerTemplate("Levels/Menu", art("menu panel", "road", LEVEL_TYPE::Menu, LEVEL_TYPE::Street));
    world.registerTemplate("Levels/Street", art("road", "menu panel", LEVEL_TYPE::Street, LEVEL_TYPE::Menu));
    auto next = [&](LEVEL_TYPE expected) {
        current()->OnLevelComplete();
        frames(60);
        ads->close();
        frames(3);
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(current()->curentLevel, expected);
    };
    startGame();
    next(LEVEL_TYPE::Street);
    EXPECT_EQ(loads["sky"], 2) << "on a level's first visit, what it shares with the old one is decoded again";
    // The start loaded sky and the menu panel, and the street loaded sky again and the road. Now
    // the menu, which held sky before, keeps it and loads its panel a second time; the last switch
    // keeps sky and reloads the road. Each count ends at 2.
    next(LEVEL_TYPE::Menu);
    next(LEVEL_TYPE::Street);
    EXPECT_TRUE(stillMadeAtBuild.empty()) << "the old level's own art was let go before the new one was built";
    EXPECT_EQ(loads["sky"], 2) << "what a level held before stays through a switch to it";
    EXPECT_EQ(loads["menu panel"], 2);
    EXPECT_EQ(loads["road"], 2) << "let go while the menu showed";
    eng::Resources::setCurrent(nullptr);
}

TEST_F(FlowTest, BackPressedTwiceLeadsToPrevLevelOnce) {
    startGame();
    current()->OnLevelComplete();
    // 52 frames are 0.87 s, so the fade is over and the interstitial has been requested.
    frames(52);
    ads->close();
    frames(60);
    log.clear();
    current()->OnBack();
    current()->OnBack();
    frames(52);
    // One request for each switch; the second press adds none.
    EXPECT_EQ(ads->requests, 2);
    ads->close();
    frames(60);
    EXPECT_EQ(current()->curentLevel, LEVEL_TYPE::Menu);
    EXPECT_EQ(std::count(log.begin(), log.end(), "created Menu"), 1);
}

// Play, then back at once (two taps in one frame): the first switch's destination holds.
TEST_F(FlowTest, BackAfterALevelCompleteKeepsItsDestination) {
    startGame();
    current()->OnLevelComplete(); // the menu's next: the street
    current()->OnBack();          // the menu's back would quit
    frames(52);
    EXPECT_EQ(quits, 0);
    ads->close();
    frames(60);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->curentLevel, LEVEL_TYPE::Street);
}

TEST_F(FlowTest, SwitchToExitQuitsWithoutCreatingAnything) {
    startGame();
    current()->OnBack(); // the menu's back leads to Exit
    frames(60);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(ads->requests, 0);
    // This one comes from the startup.
    EXPECT_EQ(std::count(log.begin(), log.end(), "created Menu"), 1);
}

TEST_F(FlowTest, UnknownLevelFallsBackToTheFirstTemplate) {
    levels->startFrom = LEVEL_TYPE::Test;
    // Removes the None entry, so that Menu heads the list and is what an unlisted level type falls
    // back to.
    levels->list_GamesMainPrefabs.erase(levels->list_GamesMainPrefabs.begin());
    startGame();
    EXPECT_EQ(current()->curentLevel, LEVEL_TYPE::Menu);
}

TEST(ConfigGamesTest, PrevPlayCarIdDefaultsToOneAndSurvivesARestart) {
    // A folder of its own: the store's journal files (-wal, -shm) go with it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carwash_prefs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        // This store closes with its block, before the second one opens the file, so the value
        // below has to come from disk.
        eng::SqlitePrefs store(file);
        eng::Prefs::setCurrent(&store);
        ConfigGames::Reset();
        EXPECT_EQ(ConfigGames::PrevPlayCarID(), 1); // fresh installation
        ConfigGames::PrevPlayCarID(4);              // written and saved at once
        eng::Prefs::setCurrent(nullptr);
    }
    {
        eng::SqlitePrefs reopened(file);
        // Read directly from the store with a fallback of 0, so neither that nor the default of 1
        // can pass for the saved 4.
        EXPECT_EQ(reopened.getInt("prevPlayCarID", 0), 4);
        eng::Prefs::setCurrent(&reopened);
        ConfigGames::Reset();
        EXPECT_EQ(ConfigGames::PrevPlayCarID(), 4); // a new run reads it back
        eng::Prefs::setCurrent(nullptr);
        ConfigGames::Reset();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace game::test
