// Start-up of the whole SDK on a scripted HTTP client, with the desktop
// plug-in answering from its own thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "tests/unit/sdk/sdk_fixture.h"

using namespace zanu;
using ::testing::ElementsAre;
using zanu::test::SdkTest;

namespace {
const char* kConfig = R"({
  "zanuCenter": {"eventsUID": "u1", "developerName": "Dev Co", "urlYourSite": "https://site"},
  "variDar": {"accountId": "acc", "token": "secret-token", "applicationIdentifier": "org.example.game",
              "bannerIsUse": true, "rewardIsUse": true, "isAdmob": true},
  "adUnits": {"admob": {"appId": "app-1"}}
})";

eng::HttpResponse Gzipped(const std::string& text) {
    eng::HttpResponse r = eng::FakeHttp::okResponse("");
    r.body = eng::Gzip::compress(eng::Gzip::asBytes(text));
    return r;
}

class ZanuStart : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::MemoryPrefs prefs;
    eng::FakeHttp http;
    eng::Application app;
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
        settings.bannerHeightPixels = 60;
        objects = std::make_unique<DesktopDeviceObjects>(settings);
        eng::DeviceObjects::SetCurrent(objects.get());
        SdkServices::SetHttp(&http);
        loop.httpStages.push_back([this] { http.step(); });
        std::string error;
        EXPECT_TRUE(ZanuTemplate::Register(world, kConfig, error)) << error;
        ZanuTemplate::PointHostsAt("http://svc");
    }
    ~ZanuStart() override {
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
        for (int i = 0; i < 500 && !done(); ++i) {
            frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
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
    const auto& init = find("/api/init")->request;
    EXPECT_EQ(init.url, "http://svc/api/init?id=acc&token=secret-token");
    const std::string id = SdkTest::Field(init, "GAID");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(SdkTest::Field(init, "GaidType"), "2");
    EXPECT_EQ(SdkTest::Field(init, "AdTypeList"), "0,2");
    EXPECT_EQ(SdkTest::Field(init, "AdTypeId"), "-2");
    EXPECT_EQ(dbLocal::_this()->_clientID(), id);
    EXPECT_TRUE(results.empty());

    // First start: the install referrer is asked for and sent.
    ASSERT_TRUE(framesUntil([&] { return find("/api/install") != nullptr; }));
    EXPECT_EQ(SdkTest::Field(find("/api/install")->request, "UtmRaw"), "utm_source=test");

    http.respond(find("/api/init")->id, Gzipped(R"({"G":{"SessionPeriod":30},"Q":[]})"));
    http.respond(find("/api/install")->id, eng::FakeHttp::okResponse("{}"));
    frames(3);
    EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_INSTA});
    EXPECT_TRUE(Bendrix::_this()->_isInitDone());
    EXPECT_EQ(ThreadTimer::_this()->_sessionSendPeriod(), 30);
    EXPECT_FALSE(dbLocal::_this()->_firstStart());
    frames(2);
    auto* center = ZanuCenter::_thisCenter();
    EXPECT_TRUE(center->m_isEventsActive);

    // The token is never logged.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;

    // A second start reports at once and creates nothing; the id stays the same next run.
    ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
    EXPECT_EQ(results.back(), EZanuResult::_ALREADY_INSTALLED);
    EXPECT_EQ(ZanuPluginVariDar::LoadOrCreateClientId(idFile), id);
    EXPECT_NE(objects->Plugin()->WorkerThreadId(), std::this_thread::get_id());
    EXPECT_FLOAT_EQ(Center::_this()->BannerGetHeight(), 0.1f);
}

TEST_F(ZanuStart, FailedInitAndReserveStillReportInsta) {
    std::vector<EZanuResult> results;
    ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::failure("refused"); });
    ASSERT_TRUE(framesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_INSTA});
    ASSERT_NE(find("/stat/init/0/acc"), nullptr);
    EXPECT_FALSE(Bendrix::_this()->_isInitDone());
    EXPECT_TRUE(dbLocal::_this()->_firstStart()); // the install event failed
}

TEST_F(ZanuStart, QuittingSendsTheFinalSessionTimeThenQuits) {
    ZanuCenter::Create(nullptr);
    http.setResponder([](const eng::HttpRequest& r) {
        return r.url.find("/api/init") != std::string::npos ? Gzipped("{}") : eng::FakeHttp::okResponse("{}");
    });
    ASSERT_TRUE(framesUntil([&] { return ThreadTimer::_this()->_isRun() && find("/api/init"); }));
    frames(200);
    const std::size_t before = http.sent().size();
    ZanuCenter::_this()->AppQuit();
    EXPECT_FALSE(app.quitRequested()); // not before the last message is out
    ASSERT_TRUE(framesUntil([&] { return app.quitRequested(); }));
    EXPECT_TRUE(ZanuCenter::QuitRequested());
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
    EXPECT_EQ(prefs.getInt("mk_musicZanuSetting", -1), 0);
    ZanuCenter::_thisCenter()->SetMusic(false);
    EXPECT_FALSE(zc->GetMusic());
    EXPECT_EQ(prefs.getInt("mk_musicZanuSetting"), 1);
    EXPECT_TRUE(zc->GetSound());

    zc->AddEvents("a", "b", "c", 1); // before the stream runs: nothing
    EXPECT_TRUE(NetRequest::_thisBase()->EventTexts().empty());

    ZanuCenter::_thisExtra()->RateAppGotoMarket();
    ZanuCenter::_thisExtra()->MoreGames();
    ZanuCenter::_thisExtra()->OpenSite();
    ASSERT_EQ(app.openedUrls().size(), 3u);
    EXPECT_EQ(app.openedUrls()[0].url, "market://details?id=org.example.game");
    EXPECT_EQ(app.openedUrls()[1].url, "market://search?q=pub:Dev Co");
    EXPECT_EQ(app.openedUrls()[2].url, "https://site/googlePlay/org.example.game");

    EXPECT_EQ(Platform::GetPathRateApp(EStoreType::_APPLE, "p"), "");
    EXPECT_EQ(Platform::GetUrlMoreGames(EStoreType::_APPLE, "d", "p"), "");
    EXPECT_EQ(Platform::GetUrlSite(EStoreType::_APPLE, "https://s/", "p"), "https://s/p");
    EXPECT_EQ(Platform::GetPathRateApp(EStoreType::_HUAWEI, "C1"), Platform::m_appGalleryHost + "/marketshare/app/CC1");
    EXPECT_EQ(Platform::GetUrlMoreGames(EStoreType::_AMAZON, "Dev", "p"),
              Platform::m_amazonHost + "/s?i=mobile-apps&rh=p_4%3ADev");

    // Pause notification reaches the timer.
    app.notifyPause(true);
    EXPECT_TRUE(ThreadTimer::_this()->_isAppPause());
    app.notifyPause(false);
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
}

TEST_F(ZanuStart, MissingTemplateLogsAndReportsNothing) {
    eng::World other;
    eng::LogCapture log;
    bool called = false;
    ZanuCenter::Create([&](EZanuResult) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(ZanuCenter::_this(), nullptr);
    EXPECT_TRUE(log.containsAt(eng::LogLevel::Error, "ERROR.. 001"));
}

TEST_F(ZanuStart, PreloaderStartsTheSdkOrStandsDownWhenItExists) {
    bool loaded = false;
    world.registerScene(1, [&](eng::Node&) { loaded = true; });
    world.createNode("first")->add<ZanuPreloader>();
    http.setResponder([](const eng::HttpRequest& r) {
        return r.url.find("/api/init") != std::string::npos ? Gzipped("{}") : eng::FakeHttp::okResponse("{}");
    });
    ASSERT_TRUE(framesUntil([&] { return loaded; }));
    EXPECT_NE(ZanuCenter::_this(), nullptr); // the root object survived the scene load
    eng::Node* again = world.createNode("again");
    again->add<ZanuPreloader>();
    frames(2);
    EXPECT_FALSE(again->activeSelf());
}

TEST(ZanuLocalSdk, StartsACompleteSdkWithoutANetwork) {
    eng::World world;
    eng::FrameLoop loop(world);
    eng::MemoryPrefs prefs;
    eng::Prefs::setCurrent(&prefs);
    {
        ZanuLocalSdk sdk;
        ASSERT_TRUE(sdk.Start(loop));
        std::vector<EZanuResult> results;
        ZanuCenter::Create([&](EZanuResult r) { results.push_back(r); });
        EXPECT_EQ(results, std::vector<EZanuResult>{EZanuResult::_ALREADY_INSTALLED});
        EXPECT_TRUE(Bendrix::_this()->_isInitDone());
        EXPECT_FALSE(DevInfo::_this()->_CLIENT_ID().empty());
    }
    EXPECT_EQ(NetRequest::_this(), nullptr);
    eng::Prefs::setCurrent(nullptr);
}
