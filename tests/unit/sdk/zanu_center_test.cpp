// Start-up of the whole SDK on a scripted HTTP client, with the desktop
// plug-in answering from its own thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "engine/platform/application.h"
#include "engine/platform/gzip.h"
#include "plugins/zanu/desktop_device_objects.h"
#include "plugins/zanu/zanu_local_sdk.h"
#include "sdk/core/center.h"
#include "sdk/core/platform_links.h"
#include "sdk/core/sdk_services.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_preloader.h"
#include "sdk/core/zanu_template.h"
#include "sdk/net/build_config.h"
#include "sdk/ui/layout_parental_gate.h"
#include "tests/unit/sdk/sdk_fixture.h"

using namespace zanu;
using ::testing::ElementsAre;
using zanu::test::SdkTest;

namespace {
// Banner and reward are switched on and the interstitial is left out, which is what the ad type
// list in the init request is checked against. The token is a text that cannot turn up in a log
// line by chance.
const char* kConfig = R"({
  "zanuCenter": {"eventsUID": "u1", "developerName": "Dev Co", "urlYourSite": "https://site"},
  "variDar": {"accountId": "acc", "token": "secret-token", "applicationIdentifier": "org.example.game",
              "bannerIsUse": true, "rewardIsUse": true, "isAdmob": true},
  "adUnits": {"admob": {"appId": "app-1"}}
})";

// Starts from an ordinary successful reply and swaps its body for compressed bytes. The tests use
// it for init replies; the other endpoints answer with plain text.
eng::HttpResponse Gzipped(const std::string& text) {
    eng::HttpResponse r = eng::FakeHttp::okResponse("");
    r.body = eng::Gzip::compress(eng::Gzip::asBytes(text));
    return r;
}

// Runs a start of the SDK against a scripted HTTP client and the desktop plug-in. The constructor
// installs the test's own objects as the process-wide current ones, and the destructor takes them
// back. HTTP replies are delivered only while frames are stepped, but the plug-in answers from its
// own thread in real time, so tests wait with framesUntil rather than for a fixed number of
// frames.
class ZanuStart : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::MemoryPrefs prefs;
    eng::FakeHttp http;
    eng::Application app;
    // The process id keeps parallel runs from sharing a client id, and the destructor removes the
    // file so that the next test starts without one.
    std::filesystem::path idFile =
        std::filesystem::temp_directory_path() / ("zanu_id_" + std::to_string(::getpid()) + ".txt");
    std::unique_ptr<DesktopDeviceObjects> objects;

    ZanuStart() {
        eng::Prefs::setCurrent(&prefs);
        eng::Application::setCurrent(&app);
        app.setTestMode(true);
        eng::Device::instance().reset();
        eng::Device::instance().setScreenSize(800, 600);
        ZanuPluginSettings settings;
        settings.clientIdFile = idFile;
        settings.installReferrer = "utm_source=test";
        // With the 600-pixel screen set above, 60 pixels make a banner height of 0.1.
        settings.bannerHeightPixels = 60;
        settings.osVersion = "Desk OS 9";
        settings.bundleCode = "77";
        objects = std::make_unique<DesktopDeviceObjects>(settings);
        eng::DeviceObjects::SetCurrent(objects.get());
        SdkServices::SetHttp(&http);
        loop.httpStages.push_back([this] { http.step(); });
        std::string error;
        // Each test starts with this template registered. A test that needs other settings
        // registers again before it calls Create.
        EXPECT_TRUE(ZanuTemplate::Register(world, kConfig, error)) << error;
        ZanuTemplate::PointHostsAt("http://svc");
    }
    ~ZanuStart() override {
        // The services go first, while the HTTP client, plug-in and settings they work with are
        // still installed. Flushing the destroys then removes their nodes before those pointers
        // are cleared.
        ZanuCenter::ReleaseServices();
        world.flushDestroys();
        SdkServices::SetHttp(nullptr);
        eng::DeviceObjects::SetCurrent(nullptr);
        eng::MainThread::clear();
        eng::Application::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
        std::filesystem::remove(idFile);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
    }
    /// Steps frames until `done` holds (the plug-in answers from its own thread).
    bool framesUntil(const std::function<bool()>& done) {
        // The sleep gives the plug-in's thread real time to answer, since 500 frames alone could
        // pass before it ran. The limit is about a second of sleeping and 8.3 s of game time. The
        // condition is asked once more after the loop, so success in the last frame counts.
        for (int i = 0; i < 500 && !done(); ++i) {
            frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Gives the first request in sending order whose address contains the text, or null. A
    // repeated request to the same endpoint is therefore not seen through it.
    const eng::FakeHttp::Sent* find(const std::string& path) const {
        for (const auto& s : http.sent())
            if (s.request.url.find(path) != std::string::npos) return &s;
        return nullptr;
    }
};
} // namespace

TEST_F(ZanuStart, ColdStartReportsInstaAfterTheClientIdArrivesOnThePluginThread) {
    eng::LogCapture log;
    std::vector<EZanuResult> results;
    ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
    ASSERT_NE(ZanuCenter::_this(), nullptr);
    EXPECT_TRUE(http.sent().empty()); // nothing goes out before the client id
    ASSERT_TRUE(framesUntil([&] { return find("/api/init") != nullptr; }));
    // The request is inspected while its reply is still held back, because no responder is set in
    // this test.
    const auto& init = find("/api/init")->request;
    EXPECT_EQ(init.url, "http://svc/api/init?id=acc&token=secret-token");
    const std::string id = SdkTest::Field(init, "GAID");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(SdkTest::Field(init, "GaidType"), "2");
    // Two numbers for the two ad kinds that kConfig switches on.
    EXPECT_EQ(SdkTest::Field(init, "AdTypeList"), "0,2");
    EXPECT_EQ(SdkTest::Field(init, "AdTypeId"), "-2");
    EXPECT_EQ(SdkTest::Field(init, "ResetQueue"), "1");
    // The plug-in's system version and bundle code, each in its own field.
    EXPECT_EQ(SdkTest::Field(init, "OSV"), "Desk OS 9");
    EXPECT_EQ(SdkTest::Field(init, "BundleVer"), "77");
    EXPECT_EQ(dbLocal::_this()->_clientID(), id);
    // Sending the init request is not enough: the result has to wait for the replies given further
    // down.
    EXPECT_TRUE(results.empty());

    // First start: the install referrer is asked for and sent.
    ASSERT_TRUE(framesUntil([&] { return find("/api/install") != nullptr; }));
    EXPECT_EQ(SdkTest::Field(find("/api/install")->request, "UtmRaw"), "utm_source=test");

    // The callback takes several strings in a row, so they are collected and compared as one list;
    // two arguments in the wrong order would then show.
    std::vector<std::string> data;
    ZanuCenter::_this()->GetData([&](const std::string& clientId, int clientType, const std::string& storeType,
                                     const std::string& osVersion, const std::string& package,
                                     const std::string& bundle, const std::string& language, EStoreType store) {
        data = {clientId, std::to_string(clientType), storeType, osVersion, package, bundle, language,
                std::to_string(static_cast<int>(store))};
    });
    EXPECT_EQ(data, (std::vector<std::string>{id, "2", "0", "Desk OS 9", "org.example.game", "77", "EN", "0"}));

    // Only now are the two requests answered. The period of 30 in this reply is the one the
    // session timer must show afterwards.
    http.respond(find("/api/init")->id, Gzipped(R"({"G":{"SessionPeriod":30},"Q":[]})"));
    http.respond(find("/api/install")->id, eng::FakeHttp::okResponse("{}"));
    frames(3);
    // Comparing the whole list also proves that the callback ran once, not once for each reply.
    EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_INSTA});
    EXPECT_TRUE(Bendrix::_this()->_isInitDone());
    EXPECT_EQ(ThreadTimer::_this()->_sessionSendPeriod(), 30);
    // The successful install event clears the first-start mark. The next test shows that a failed
    // one leaves it set, so the event can be sent at a later start.
    EXPECT_FALSE(dbLocal::_this()->_firstStart());
    frames(2);
    auto* center = ZanuCenter::_thisCenter();
    EXPECT_TRUE(center->m_isEventsActive);

    // The token is never logged.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;

    // A second start reports at once and creates nothing; the id stays the same next run.
    ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
    EXPECT_EQ(results.back(), EZanuResult::_ALREADY_INSTALLED);
    // Reading the file directly shows that the id sent to the server is the one on disk, which is
    // what the next process will find.
    EXPECT_EQ(ZanuPluginVariDar::LoadOrCreateClientId(idFile), id);
    EXPECT_NE(objects->Plugin()->WorkerThreadId(), std::this_thread::get_id());
    // 60 banner pixels of a 600-pixel screen.
    EXPECT_FLOAT_EQ(Center::_this()->BannerGetHeight(), 0.1f);
}

TEST_F(ZanuStart, FailedInitAndReserveStillReportInsta) {
    std::vector<EZanuResult> results;
    ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
    // The responder can be set after Create because nothing is sent before the client id arrives,
    // and that takes frames.
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::failure("refused"); });
    ASSERT_TRUE(framesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_INSTA});
    // After the init request fails, a reserve address is tried, with the store number and the
    // account in its path. It fails too, and the start still has to be reported so that the game
    // can go on.
    ASSERT_NE(find("/stat/init/0/acc"), nullptr);
    EXPECT_FALSE(Bendrix::_this()->_isInitDone());
    EXPECT_TRUE(dbLocal::_this()->_firstStart()); // the install event failed
}

TEST_F(ZanuStart, AccountAndTokenAreEscapedInEveryUrl) {
    std::string error;
    // This registration replaces the fixture's template before Create reads it. The values hold
    // characters that would end or split a query: an unescaped "&" would cut the account after
    // "a", and "#" would drop the rest of the address.
    ASSERT_TRUE(ZanuTemplate::Register(
        world, R"({"variDar": {"accountId": "a&b#c d", "token": "t=1&2/3?", "applicationIdentifier": "org.example.game"}})",
        error))
        << error;
    ZanuCenter::Create(nullptr);
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::failure("refused"); });
    ASSERT_TRUE(framesUntil([&] { return find("/stat/init/") != nullptr; }));
    EXPECT_EQ(find("/api/init")->request.url, "http://svc/api/init?id=a%26b%23c%20d&token=t%3D1%262%2F3%3F");
    // The reserve address carries the account in its path, and it needs the same escaping there.
    EXPECT_EQ(find("/stat/init/")->request.url, "http://svc/stat/init/0/a%26b%23c%20d");
}

TEST_F(ZanuStart, ReleaseEndsTheWholeSdkSoASecondOneStartsFromItsOwnTemplate) {
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::failure("refused"); });
    ZanuCenter::Create(nullptr);
    ASSERT_TRUE(framesUntil([&] { return find("/stat/init/0/acc") != nullptr; }));
    // Counted while the SDK's root object exists, so that its removal shows as exactly one root
    // fewer.
    const std::size_t rootsWithSdk = world.rootCount();
    ZanuCenter::ReleaseServices();
    EXPECT_EQ(ZanuCenter::_this(), nullptr);
    EXPECT_EQ(VariDar::_this(), nullptr);
    // The node is destroyed with a delay, so a frame has to pass before the count drops. The
    // singletons are already null before it.
    frames();
    EXPECT_EQ(world.rootCount(), rootsWithSdk - 1); // the root object is gone

    std::string error;
    // Account, store and package all differ from the first template, so a value kept from the
    // released SDK would show in the address or the package name. Store type 3 selects Amazon and
    // with it the Amazon package name.
    ASSERT_TRUE(ZanuTemplate::Register(
        world, R"({"variDar": {"accountId": "acc2", "token": "t", "storeType": 3, "amazonPackageName": "com.example.amazon"}})",
        error))
        << error;
    ZanuCenter::Create(nullptr);
    ASSERT_TRUE(framesUntil([&] { return find("/stat/init/3/acc2") != nullptr; }));
    EXPECT_EQ(VariDar::_this()->_eStoreType(), EStoreType::_AMAZON);
    EXPECT_EQ(DevInfo::_this()->_PACKAGE_NAME(), "com.example.amazon");
}

TEST_F(ZanuStart, ThePluginHearsTestModeRatingAndTheBuildsStoreType) {
    std::string error;
    ASSERT_TRUE(ZanuTemplate::Register(world, R"({"variDar": {"accountId": "acc", "token": "t", "isTesting": true,
        "contentRating": 1, "storeType": 2, "appleAppId": "id555"}})", error))
        << error;
    ZanuCenter::Create(nullptr);
    auto asked = [&] {
        // The log is taken once into a local, so that both iterators below belong to the same
        // list.
        const auto calls = objects->Plugin()->CallLog();
        return std::find(calls.begin(), calls.end(), "GetInstallRefferer(2)") != calls.end();
    };
    // The argument 2 is the configured store type. By the time this call is logged, the test mode
    // and rating must have reached the plug-in as well.
    ASSERT_TRUE(framesUntil(asked));
    EXPECT_TRUE(objects->Plugin()->_isTesting());
    EXPECT_EQ(objects->Plugin()->_contentRating(), 1);
    ASSERT_TRUE(framesUntil([&] { return find("/api/init") != nullptr; }));
    EXPECT_EQ(SdkTest::Field(find("/api/init")->request, "OSint"), "2");
    // For this store type the bundle field carries the configured Apple id.
    EXPECT_EQ(SdkTest::Field(find("/api/init")->request, "Bundle"), "id555");
}

TEST_F(ZanuStart, AdNetworksStartPerStoreTypeWithTheirApplicationIds) {
    std::string error;
    ASSERT_TRUE(ZanuTemplate::Register(world, R"({"variDar": {"accountId": "acc", "token": "t"},
        "adUnits": {"admob": {"appId": "a-admob"}, "network5": {"appId": "a-n5"}, "ironSource": {"appId": "a-iron"}},
        "adUnitsTest": {"admob": {"appId": "t-admob"}, "network5": {"appId": "t-n5"}, "ironSource": {"appId": "t-iron"}}})",
                                       error))
        << error;
    ZanuCenter::Create(nullptr);
    // The live component is changed directly below, so five combinations can be tried without
    // starting the SDK again.
    VariDar* variDar = ZanuCenter::_thisCenter()->node().get<VariDar>();
    // Sets the store and mode, asks for each network number from -1 to 10 and returns only the
    // calls this added. The numbers at both ends check that unknown networks start nothing.
    // Cutting off the old entries by count works only while the log is below its length limit;
    // once full, it drops old entries and the size no longer grows.
    auto started = [&](EStoreType store, bool testing) {
        variDar->me_storeType = store;
        variDar->m_isTesting = testing;
        const std::size_t before = objects->Plugin()->CallLog().size();
        for (int network = -1; network <= 10; ++network)
            Center::_thisCenter()->AddNetworkInit(static_cast<EAdNetworkType::E>(network));
        const auto calls = objects->Plugin()->CallLog();
        return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
    };
    // Networks 4 and 7 are started with an empty id, while 5 and 8 carry the ids from the
    // configuration.
    const std::vector<std::string> everywhere = {"AddNetworkInit(4,)", "AddNetworkInit(5,a-n5)", "AddNetworkInit(7,)",
                                                 "AddNetworkInit(8,a-iron)"};
    // Builds an expected list from the common one. Network 5 stands at index 1, so the entry after
    // it goes to index 2, or to 3 when something was put in front. For Huawei this gives 4, 5, 6,
    // 7, 8.
    auto with = [&](std::vector<std::string> calls, const std::string& first, const std::string& after5) {
        if (!first.empty()) calls.insert(calls.begin(), first);
        if (!after5.empty()) calls.insert(calls.begin() + (first.empty() ? 2 : 3), after5);
        return calls;
    };
    // AdMob everywhere but Huawei; Huawei Ads only there; no other network number starts anything.
    EXPECT_EQ(started(EStoreType::_GOOGLE_PLAY, false), with(everywhere, "AddNetworkInit(3,a-admob)", ""));
    EXPECT_EQ(started(EStoreType::_APPLE, false), with(everywhere, "AddNetworkInit(3,a-admob)", ""));
    EXPECT_EQ(started(EStoreType::_AMAZON, false), with(everywhere, "AddNetworkInit(3,a-admob)", ""));
    EXPECT_EQ(started(EStoreType::_HUAWEI, false), with(everywhere, "", "AddNetworkInit(6,)"));
    // Test mode takes the test ids.
    EXPECT_EQ(started(EStoreType::_GOOGLE_PLAY, true),
              (std::vector<std::string>{"AddNetworkInit(3,t-admob)", "AddNetworkInit(4,)", "AddNetworkInit(5,t-n5)",
                                        "AddNetworkInit(7,)", "AddNetworkInit(8,t-iron)"}));
}

TEST(ZanuPreloaderRetry, WaitsOneTwoThreeSecondsAfterErrorsAndEntersOnAnyOtherResult) {
    eng::World world; // no SDK template here: every start attempt logs "ERROR.. 001" and reports _ERROR
    eng::FrameLoop loop(world);
    eng::LogCapture log;
    int loads = 0;
    world.registerScene(1, [&](eng::Node&) { ++loads; });
    // The wait is static and outlives a preloader, so the test sets its own starting value and
    // puts it back at the end.
    ZanuPreloader::m_timeReStart = 1;
    ZanuPreloader* preloader = world.createNode("first")->add<ZanuPreloader>();
    // Counts start attempts by the error line that each one logs.
    auto attempts = [&] {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text.find("ERROR.. 001") != std::string::npos;
        return n;
    };
    // Adding a half rounds to the nearest whole frame, so that a float product just below a whole
    // number does not lose one: 0.1 s becomes 6 frames.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) loop.step(1.0f / 60.0f);
    };
    run(0.1f);
    EXPECT_EQ(attempts(), 1);
    // Each step looks shortly before and shortly after a retry is due. The first attempt falls at
    // about 0 s, so with the 0.1 s already run the checks come at 0.9 and 1.1 s, then 2.9 and 3.1
    // s, then 5.9 and 6.1 s, around retries at 1, 3 and 6 s.
    for (int wait = 1; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        run(wait - 0.2f);
        EXPECT_EQ(attempts(), wait);
        run(0.2f);
        EXPECT_EQ(attempts(), wait + 1);
    }
    EXPECT_EQ(loads, 0);
    // The wait has grown by one for each of the four failed attempts, from 1 to 5.
    EXPECT_EQ(ZanuPreloader::m_timeReStart, 5.0f);
    // The fourth failure left a retry pending, which must not add to the attempts counted below.
    preloader->node().destroy();
    for (EZanuResult entered : {EZanuResult::_ALREADY_INSTALLED, EZanuResult::_INSTA}) {
        SCOPED_TRACE(static_cast<int>(entered));
        auto* again = world.createNode("again")->add<ZanuPreloader>(); // a scene load removes the last one
        run(0.1f);
        again->stopAllRoutines(); // its own first attempt failed too: that retry is not what is tested
        // Taken after the new preloader's own failed attempt, so only what follows the result
        // handed in below can change these counts.
        const int tries = attempts(), before = loads;
        again->OnZanuInsta(entered);
        run(0.1f);
        EXPECT_EQ(loads, before + 1);
        // The wait has grown further by now, so its current value is read. Running past it would
        // reveal a retry that had been scheduled.
        run(ZanuPreloader::m_timeReStart + 0.5f);
        EXPECT_EQ(attempts(), tries); // no retry
    }
    // Later tests in this process would otherwise start with the longer wait.
    ZanuPreloader::m_timeReStart = 1;
}

TEST_F(ZanuStart, QuittingSendsTheFinalSessionTimeThenQuits) {
    ZanuCenter::Create(nullptr);
    // Init gets a compressed empty object and the other endpoints a plain one, so the start
    // succeeds and the session timer runs.
    http.setResponder([](const eng::HttpRequest& r) {
        return r.url.find("/api/init") != std::string::npos ? Gzipped("{}") : eng::FakeHttp::okResponse("{}");
    });
    ASSERT_TRUE(framesUntil([&] { return ThreadTimer::_this()->_isRun() && find("/api/init"); }));
    // 200 frames are about 3.3 s of play, so the final session time has something to report.
    frames(200);
    const std::size_t before = http.sent().size();
    ZanuCenter::_this()->AppQuit();
    EXPECT_FALSE(app.quitRequested()); // not before the last message is out
    ASSERT_TRUE(framesUntil([&] { return app.quitRequested(); }));
    EXPECT_TRUE(ZanuCenter::QuitRequested());
    // Makes sure that the last request was sent after the quit and is not left over from the
    // session before it.
    ASSERT_GT(http.sent().size(), before);
    const auto& last = http.sent().back().request;
    EXPECT_NE(last.url.find("/api/session"), std::string::npos);
    EXPECT_EQ(SdkTest::Field(last, "TimerSec"), std::to_string(ThreadTimer::_this()->GetActiveTimeInSecond(0)));
    EXPECT_TRUE(objects->Plugin()->_quit());
    EXPECT_FALSE(ThreadTimer::_this()->_isRun());
}

TEST_F(ZanuStart, SwitchesLinksAndEvents) {
    ZanuCenter::Create(nullptr);
    IZanuCenter* zc = ZanuCenter::_this();
    EXPECT_FALSE(prefs.hasKey("mk_musicZanuSetting"));
    EXPECT_TRUE(zc->GetMusic());
    // The stored value is the reverse of the switch: 0 means on and 1 means off. The first read of
    // a missing key writes the 0.
    EXPECT_EQ(prefs.getInt("mk_musicZanuSetting", -1), 0);
    int saves = prefs.saveCount();
    ZanuCenter::_thisCenter()->SetMusic(false);
    // The expected count is raised inside the check, so it is ready for the next switch, and each
    // change must save exactly once.
    EXPECT_EQ(prefs.saveCount(), ++saves); // a switch survives a kill
    EXPECT_FALSE(zc->GetMusic());
    EXPECT_EQ(prefs.getInt("mk_musicZanuSetting"), 1);
    EXPECT_TRUE(zc->GetSound()); // a first read writes 0 and saves it
    // Taken again because the first read of the sound switch has just saved too.
    saves = prefs.saveCount();
    ZanuCenter::_thisCenter()->SetSound(false);
    EXPECT_EQ(prefs.saveCount(), ++saves);
    EXPECT_EQ(prefs.getInt("mk_soundZanuSetting"), 1);
    EXPECT_FALSE(zc->GetSound());
    ZanuCenter::_thisCenter()->SetSound(true);
    EXPECT_EQ(prefs.saveCount(), ++saves);
    EXPECT_TRUE(zc->GetSound());

    zc->AddEvents("a", "b", "c", 1); // before the stream runs: nothing
    EXPECT_TRUE(NetRequest::_thisBase()->EventTexts().empty());

    // The configuration names no store type, so these links take the Google Play form.
    ZanuCenter::_thisExtra()->RateAppGotoMarket();
    ZanuCenter::_thisExtra()->MoreGames();
    ZanuCenter::_thisExtra()->OpenSite();
    ASSERT_EQ(app.openedUrls().size(), 3u);
    EXPECT_EQ(app.openedUrls()[0].url, "market://details?id=org.example.game");
    EXPECT_EQ(app.openedUrls()[1].url, "market://search?q=pub:Dev Co");
    EXPECT_EQ(app.openedUrls()[2].url, "https://site/googlePlay/org.example.game");

    // The hosts come from the code under test, so the table checks how the links are put together
    // and not the hosts themselves.
    const std::string gallery = Platform::m_appGalleryHost + "/marketshare/app/C", amazon = Platform::m_amazonHost;
    // Huawei uses the application's own page for both rating and more games. Apple has neither
    // link, and the empty text says so.
    const struct {
        EStoreType store;
        std::string rate, site, moreGames;
    } links[] = {
        {EStoreType::_GOOGLE_PLAY, "market://details?id=pkg", "https://s/googlePlay/pkg", "market://search?q=pub:Dev"},
        {EStoreType::_HUAWEI, gallery + "pkg", "https://s/huawei/pkg", gallery + "pkg"},
        {EStoreType::_AMAZON, amazon + "/gp/product/pkg", "https://s/amazon/pkg", amazon + "/s?i=mobile-apps&rh=p_4%3ADev"},
        {EStoreType::_APPLE, "", "https://spkg", ""},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(static_cast<int>(l.store));
        EXPECT_EQ(Platform::GetPathRateApp(l.store, "pkg"), l.rate);
        EXPECT_EQ(Platform::GetUrlSite(l.store, "https://s", "pkg"), l.site);
        EXPECT_EQ(Platform::GetUrlMoreGames(l.store, "Dev", "pkg"), l.moreGames);
    }

    // Pause notification reaches the timer.
    app.notifyPause(true);
    // The notice goes through the application object, so this also proves that the SDK subscribed
    // to it during Create.
    EXPECT_TRUE(ThreadTimer::_this()->_isAppPause());
    app.notifyPause(false);
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
}

TEST_F(ZanuStart, MissingTemplateLogsAndReportsAnError) {
    // The fixture registered its template with its own world. Nothing is registered for this newer
    // one, and that is enough for Create to find no template.
    eng::World other;
    eng::LogCapture log;
    // The optional tells a callback that never ran from one that did. No frame is stepped, so the
    // error must be reported before Create returns.
    std::optional<EZanuResult> reported;
    ZanuCenter::Create([&](EZanuResult result) { reported = result; });
    EXPECT_EQ(reported, EZanuResult::_ERROR);
    EXPECT_EQ(ZanuCenter::_this(), nullptr);
    EXPECT_TRUE(log.containsAt(eng::LogLevel::Error, "ERROR.. 001"));
}

TEST_F(ZanuStart, PreloaderStartsTheSdkOrStandsDownWhenItExists) {
    bool loaded = false;
    // Scene 1 is the one the preloader loads when the start succeeds, so the flag stands for
    // entering the game.
    world.registerScene(1, [&](eng::Node&) { loaded = true; });
    world.createNode("first")->add<ZanuPreloader>();
    http.setResponder([](const eng::HttpRequest& r) {
        return r.url.find("/api/init") != std::string::npos ? Gzipped("{}") : eng::FakeHttp::okResponse("{}");
    });
    ASSERT_TRUE(framesUntil([&] { return loaded; }));
    EXPECT_NE(ZanuCenter::_this(), nullptr); // the root object survived the scene load
    // This is what happens when the first scene is opened again: the new preloader finds the
    // running SDK and switches its own node off.
    eng::Node* again = world.createNode("again");
    again->add<ZanuPreloader>();
    frames(2);
    EXPECT_FALSE(again->activeSelf());
}

TEST(ZanuConfiguration, AdTimingPeriodsAreSetAtEveryRegistrationAndBadOnesRefused) {
    eng::World world;
    std::string error;
    // The periods are process-wide statics, read in the order unit lock, scenario fetch, stored
    // scenario.
    auto periods = [] {
        return std::vector<std::int64_t>{BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN, BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO,
                                         BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL};
    };
    const auto config = [](const std::string& timing) { return R"({"variDar": {"accountId": "a"}, "adTiming": )" + timing + "}"; };
    // Three different values, so that two keys written to each other's period would show.
    ASSERT_TRUE(ZanuTemplate::Register(
        world, config(R"({"unitRequestLockSeconds": 2, "scenarioFetchSeconds": 3, "storedScenarioSeconds": 4})"), error))
        << error;
    EXPECT_EQ(periods(), (std::vector<std::int64_t>{2, 3, 4}));
    // A period left out is its default, not what an earlier configuration set.
    ASSERT_TRUE(ZanuTemplate::Register(world, config(R"({"scenarioFetchSeconds": 9})"), error)) << error;
    // Only the fetch period is named, so the other two go back from 2 and 4 to their defaults of
    // 37 and 34.
    EXPECT_EQ(periods(), (std::vector<std::int64_t>{37, 9, 34}));
    // Zero, a negative number, one above the upper limit, and a number written as text.
    for (const char* bad : {R"({"scenarioFetchSeconds": 0})", R"({"storedScenarioSeconds": -5})",
                            R"({"unitRequestLockSeconds": 100000})", R"({"scenarioFetchSeconds": "55"})"}) {
        SCOPED_TRACE(bad);
        // Cleared so that a message from the previous refusal cannot pass for this one.
        error.clear();
        EXPECT_FALSE(ZanuTemplate::Register(world, config(bad), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(periods(), (std::vector<std::int64_t>{37, 9, 34})) << "a refused configuration changes nothing";
    }
    // Without the timing section all three periods are defaults. This removes the 9 and leaves the
    // statics in a plain state for later tests.
    ASSERT_TRUE(ZanuTemplate::Register(world, R"({"variDar": {"accountId": "a"}})", error)) << error;
    EXPECT_EQ(periods(), (std::vector<std::int64_t>{37, 55, 34}));
}

TEST(ZanuConfiguration, LinksOutWaitForTheParentalGateUnlessTheConfigurationSaysOtherwise) {
    eng::World world;
    std::string error;
    // The gate text brings its own leading comma, so an empty one still gives valid JSON.
    const auto config = [](const std::string& gate) { return R"({"variDar": {"accountId": "a"})" + gate + "}"; };
    const struct {
        const char* gate;
        bool guards;
    } cases[] = {{R"(, "parentalGate": {"linksOut": false})", false},
                 {"", true}, // left out: on, whatever an earlier configuration said
                 {R"(, "parentalGate": {"linksOut": false})", false},
                 {R"(, "parentalGate": {})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gate);
        ASSERT_TRUE(ZanuTemplate::Register(world, config(c.gate), error)) << error;
        EXPECT_EQ(LayoutParentalGate::_guardsLinks(), c.guards);
    }
    EXPECT_FALSE(ZanuTemplate::Register(world, config(R"(, "parentalGate": {"linksOut": "no"})"), error));
    // The last accepted row left the guard on. A refused text must not switch it off, or links out
    // would open without the gate.
    EXPECT_TRUE(LayoutParentalGate::_guardsLinks()) << "a refused configuration changes nothing";
}

TEST(ZanuLocalSdk, StartsACompleteSdkWithoutANetwork) {
    eng::World world;
    eng::FrameLoop loop(world);
    eng::MemoryPrefs prefs;
    eng::Prefs::setCurrent(&prefs);
    {
        // The inner block ends the SDK while the world, loop and settings still exist, and lets
        // the check after it see that the transport is gone.
        ZanuLocalSdk sdk;
        ASSERT_TRUE(sdk.Start(loop));
        std::vector<EZanuResult> results;
        ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
        // Start has already done the whole installation, so a game that calls Create afterwards is
        // told at once, without a frame being stepped.
        EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_ALREADY_INSTALLED});
        EXPECT_TRUE(Bendrix::_this()->_isInitDone());
        EXPECT_FALSE(DevInfo::_this()->_CLIENT_ID().empty());
    }
    EXPECT_EQ(NetRequest::_this(), nullptr);
    eng::Prefs::setCurrent(nullptr);
}

TEST_F(ZanuStart, ThePluginsCallLogKeepsTheLatestCallsOnly) {
    ZanuCenter::Create(nullptr);
    // The plug-in has to exist and have been called before the test adds calls of its own.
    ASSERT_TRUE(framesUntil([&] { return !objects->Plugin()->CallLog().empty(); }));
    // The banner's height is asked every frame of a session: the record must not grow with it.
    for (std::size_t i = 0; i < ZanuPluginVariDar::kCallLogLength + 50; ++i) objects->Plugin()->Call("BannerGetHeight", {});
    const auto calls = objects->Plugin()->CallLog();
    // 50 calls beyond the limit leave the length at the limit, and the newest entry is still
    // there, so it is the oldest ones that are dropped.
    EXPECT_EQ(calls.size(), ZanuPluginVariDar::kCallLogLength);
    EXPECT_EQ(calls.back(), "BannerGetHeight()");
}
