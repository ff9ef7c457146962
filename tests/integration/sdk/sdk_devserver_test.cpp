// The SDK over real HTTP against the local stand-in of the maker's services,
// with the desktop plug-in answering from its own thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/app/frame_loop.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "plugins/zanu/zanu_desktop_runtime.h"
#include "sdk/ads/bendrix.h"
#include "sdk/core/db_local.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_center.h"
#include "sdk/net/net_request.h"
#include "tests/support/dev_server_process.h"

using namespace zanu;
using carwash::test::DevServerFault;
using carwash::test::DevServerProcess;
using ::testing::ElementsAre;

namespace {
// The accountId "acc" comes back as the last part of the reserve path, /stat/init/0/acc, so the
// two must change together.
const char* kConfig = R"({
  "zanuCenter": {"eventsUID": "it"},
  "variDar": {"accountId": "acc", "token": "tok", "applicationIdentifier": "org.example.game",
              "bannerIsUse": true, "interstitialIsUse": true, "rewardIsUse": true, "isAdmob": true}
})";

// Each test gets a fresh fixture, and with it its own server, world, prefs and runtime. Members
// are built in declaration order and destroyed in reverse, so the server outlives everything
// declared after it.
class SdkAgainstDevServer : public ::testing::Test {
protected:
    DevServerProcess server;
    eng::World world;
    // Takes a reference to world, so world has to stay declared above it.
    eng::FrameLoop loop{world};
    eng::MemoryPrefs prefs;
    eng::Application app;
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, which is why TearDown deletes the file.
    std::filesystem::path idFile =
        std::filesystem::temp_directory_path() / ("zanu_it_id_" + std::to_string(::getpid()) + ".txt");
    std::unique_ptr<ZanuDesktopRuntime> runtime;
    // Filled by the callback in start(), which expects exactly one entry. A test that starts twice
    // has to clear it in between.
    std::vector<EZanuResult> results;

    // A failed ASSERT here skips the test body, but TearDown still runs, possibly with a null
    // runtime.
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.startError();
        eng::Prefs::setCurrent(&prefs);
        eng::Application::setCurrent(&app);
        app.setTestMode(true);
        eng::Device::instance().reset();
        eng::Device::instance().setScreenSize(1280, 720);
        ZanuDesktopOptions options;
        options.configJson = kConfig;
        options.hostsBaseUrl = server.baseUrl();
        options.plugin.clientIdFile = idFile;
        options.plugin.installReferrer = "utm_source=it";
        std::string error;
        runtime = ZanuDesktopRuntime::Install(loop, options, error);
        ASSERT_TRUE(runtime) << error;
    }
    // The runtime goes first and pending destroys are flushed while the application and prefs are
    // still registered. Both pointers are then cleared because they refer to members that die with
    // the fixture.
    void TearDown() override {
        runtime.reset();
        world.flushDestroys();
        eng::Application::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
        std::filesystem::remove(idFile);
    }

    // Game time moves 1/60 s per call while the real pause is only 300 microseconds, so 60 frames
    // ask for just 18 ms of sleep. That pause lets the server and the plug-in's thread make
    // progress between steps.
    void frame() {
        loop.step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    /// Frames of 1/60 s until `done`, at most `realSeconds` of wall time.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done() && std::chrono::steady_clock::now() < end) frame();
        // Asks once more, so a condition met by the last frame before the deadline still counts.
        // The predicate is called repeatedly and should have no side effects.
        return done();
    }
    void runGameSeconds(float seconds) {
        // Counts frames, not wall time: 8 s gives 480 steps. A fraction of a frame is cut off.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    // An ASSERT that fails in here leaves only start(); the calling test carries on with its next
    // line.
    void start() {
        ZanuCenter::Create([this](EZanuResult r) { results.push_back(r); });
        ASSERT_TRUE(runUntil([&] { return !results.empty(); })) << "no start-up result";
        EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_INSTA});
    }
    std::vector<std::string> paths(const std::string& pattern) const {
        std::vector<std::string> out;
        for (const auto& r : server.requests(pattern)) out.push_back(r.path);
        return out;
    }
    // Keeps order and repeats, which lets the init check see "Test" twice.
    static std::vector<std::string> keys(const carwash::test::TextPairs& form) {
        std::vector<std::string> out;
        for (const auto& [k, v] : form) out.push_back(k);
        return out;
    }
};
} // namespace

TEST_F(SdkAgainstDevServer, ColdStartSendsTheInitWithItsFieldsAndReportsInsta) {
    start();
    EXPECT_TRUE(app.keepScreenOn());          // set by the start-up
    EXPECT_EQ(app.targetFrameRate(), 60);     // set by the first scenario answer
    const auto inits = server.requests("/api/init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_THAT(keys(inits[0].form),
                ElementsAre("Bundle", "GAID", "GaidType", "OSint", "Test", "Test", "SDKVerC", "BundleVer", "H", "W",
                            "ScreenOrientation", "Lang", "OSV", "Make", "Model", "AdTypeId", "ResetQueue",
                            "AdTypeList"));
    EXPECT_EQ(inits[0].field("AdTypeList"), "0,1,2");
    // Reads the id back from the file handed to the plug-in, so the match shows that the id sent
    // is the one stored.
    EXPECT_EQ(inits[0].field("GAID"), ZanuPluginVariDar::LoadOrCreateClientId(idFile));
    EXPECT_EQ(inits[0].header("Accept-Encoding"), "gzip");
    EXPECT_TRUE(Bendrix::_this()->_isInitDone());
    // The session test builds on this period: its reports come at 13 and 26 s.
    EXPECT_EQ(dbLocal::_this()->_sessionPeriod(), 13);
    // The install event goes out on a first start, and its success clears the mark.
    ASSERT_TRUE(runUntil([&] { return !dbLocal::_this()->_firstStart(); }));
    EXPECT_EQ(server.requests("/api/install").at(0).field("UtmRaw"), "utm_source=it");
}

TEST_F(SdkAgainstDevServer, FailedOrBadGzipInitTakesTheReserve) {
    for (DevServerFault fault : {DevServerFault{"/api/init", 500, 0, false, false, false, 1},
                                 DevServerFault{"/api/init", 0, 0, false, true, false, 1}}) {
        SCOPED_TRACE(fault.badGzip ? "bad gzip" : "status 500");
        ASSERT_TRUE(server.setFault(fault));
        // With the first round's result left in place, start() would stop waiting at once and the
        // reserve could be checked before it was asked for.
        results.clear();
        start();
        const auto reserve = server.requests("/stat/init/*");
        ASSERT_EQ(reserve.size(), 1u);
        EXPECT_EQ(reserve[0].method, "GET");
        EXPECT_EQ(reserve[0].path, "/stat/init/0/acc");
        EXPECT_EQ(reserve[0].header("Accept-Encoding"), "gzip");
        EXPECT_TRUE(Bendrix::_this()->_isInitDone()); // the reserve's reply was applied
        // Next round starts from scratch.
        ZanuCenter::ReleaseServices();
        world.flushDestroys();
        // The size check above expects one reserve request per round, so the first round's must
        // not be counted in the second.
        server.clearRequests();
    }
}

TEST_F(SdkAgainstDevServer, InstallEventClearsTheFirstStartOnlyOnSuccess) {
    ASSERT_TRUE(server.setFault({"/api/install", 503, 0, false, false, false, -1}));
    start();
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/install") == 1; }));
    // The server counts a request before the client has handled the reply. These 60 frames give
    // the 503 time to arrive, otherwise the mark could still be set merely because nothing had
    // come back.
    runGameSeconds(1);
    EXPECT_TRUE(dbLocal::_this()->_firstStart());
}

TEST_F(SdkAgainstDevServer, QueuedAdEventsArriveInOrderAfterTheRetry) {
    start();
    // Only ETShow fails, so a click sent early would succeed and show up in the count.
    ASSERT_TRUE(server.setFault({"/api/ETShow", 503, 0, false, false, false, 1}));
    INetRequest* net = NetRequest::_this();
    net->SendEventShowing(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_INTERSTITIAL, 1, 201, "");
    net->SendEventClick(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_INTERSTITIAL, 1, 201, "");
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/ET*") == 1; }));
    runGameSeconds(8.0f);
    EXPECT_EQ(server.countRequests("/api/ET*"), 1u); // the click waits behind the failed head
    // Three in all: the failed show, its repeat and then the click.
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/ET*") == 3; }));
    EXPECT_THAT(paths("/api/ET*"), ElementsAre("/api/ETShow", "/api/ETShow", "/api/ETClick"));
}

TEST_F(SdkAgainstDevServer, AFullQueueDropsTheNextEvent) {
    start();
    ASSERT_TRUE(server.setFault({"/api/ET*", 503, 0, false, false, false, -1}));
    INetRequest* net = NetRequest::_this();
    // No frame runs between these calls and the check. Of 234 events 233 remain, so one was turned
    // away.
    for (int i = 0; i < 234; ++i) net->SendEventLoaded(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_BANNER, 0, "");
    EXPECT_EQ(NetRequest::_thisBase()->QueueSize(), 233u);
}

TEST_F(SdkAgainstDevServer, SessionTimeEveryPeriodNoneWhilePausedAndAtQuit) {
    start();
    // With a period of 13 s, 28 s covers the reports at 13 and 26; the next would be due at 39.
    runGameSeconds(28);
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/session") == 2; }));
    app.notifyPause(true);
    // If paused time counted, 28 + 20 = 48 s would pass the 39 s mark and a third report would
    // appear.
    runGameSeconds(20);
    EXPECT_EQ(server.countRequests("/api/session"), 2u);
    app.notifyPause(false);
    const int active = ThreadTimer::_this()->GetActiveTimeInSecond(0); // the timer stops at quit
    ZanuCenter::_this()->AppQuit();
    ASSERT_TRUE(runUntil([&] { return app.quitRequested(); }));
    const auto sessions = server.requests("/api/session");
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].field("TimerSec"), "13");
    EXPECT_EQ(sessions[1].field("TimerSec"), "26");
    EXPECT_EQ(sessions[2].field("TimerSec"), std::to_string(active)) << "the whole active time at quit";
    // Leaves one second of slack below the 28 s played before the pause.
    EXPECT_GE(active, 27);
}

TEST_F(SdkAgainstDevServer, EventsAnswerAcceptingTwoOfThreeKeepsTheThird) {
    start();
    DevServerFault partial;
    partial.endpoint = "/api/events";
    partial.body = R"({"Result":2})";
    // Limits the made-up answer to one reply, so the second batch gets the server's own.
    partial.count = 1;
    ASSERT_TRUE(server.setFault(partial));
    for (const char* name : {"wash", "paint", "drive"}) ZanuCenter::_this()->AddEvents(name, "car", "", 1);
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/events") == 1; }));
    // A separate wait, since the request is counted before its reply has shortened the queue from
    // 3 to 1.
    ASSERT_TRUE(runUntil([&] { return NetRequest::_thisBase()->EventTexts().size() == 1; }));
    // The answer gives only a number, so the accepted two are taken from the front and "drive",
    // added last, stays.
    EXPECT_NE(NetRequest::_thisBase()->EventTexts().front().find("drive"), std::string::npos);
    // the next batch carries only the event that was not accepted, and the real answer takes it
    ASSERT_TRUE(runUntil([&] { return server.countRequests("/api/events") == 2; }));
    const auto batches = server.requests("/api/events");
    EXPECT_NE(batches[0].field("D").find("wash"), std::string::npos);
    EXPECT_EQ(batches[1].field("D").find("wash"), std::string::npos);
    EXPECT_NE(batches[1].field("D").find("drive"), std::string::npos);
    ASSERT_TRUE(runUntil([&] { return NetRequest::_thisBase()->EventTexts().empty(); }));
}
