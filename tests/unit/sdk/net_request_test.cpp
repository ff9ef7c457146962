/*
 * Drives the transport against a scripted HTTP client and checks what is sent and what the replies
 * cause. Calls on NetRequest append to http.sent(); a test then answers by id with http.respond,
 * or installs a responder, and steps frames so that the reply reaches callbacks, the event queue
 * or the stored settings. Indices into sentAt count over the whole test, so requests the transport
 * starts itself, such as the reserve fetch or a crash report, shift the later ones. Some calls
 * send at once, while ad events and crash reports go through a queue with one request in flight.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/gzip.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/unit/sdk/sdk_fixture.h"

using namespace zanu;
using zanu::test::SdkTest;
using ::testing::ElementsAre;

namespace {
// Starts from an ordinary empty success and swaps in the compressed bytes, so the reply has a good
// status and a body that has to be unpacked before a callback sees the text.
eng::HttpResponse Gzipped(const std::string& text) {
    eng::HttpResponse r = eng::FakeHttp::okResponse("");
    r.body = eng::Gzip::compress(eng::Gzip::asBytes(text));
    return r;
}
} // namespace

// ElementsAre fixes the order of the form fields and fails on an extra or missing key, so adding a
// field to the transport means changing the lists here as well.
TEST_F(SdkTest, InitRequestUrlHeaderAndFieldsInOrder) {
    NetRequest& net = StartTransport();
    variDar->m_isTesting = true;
    eng::Device::instance().setOrientation(3);
    net.BendrixInit({}, EAdUnitType::E::_SELECT, "0,1,2", true);
    // No frame has been stepped yet: the request goes out inside the BendrixInit call.
    ASSERT_EQ(sentCount(), 1u);
    const auto& r = sentAt(0);
    EXPECT_EQ(r.url, "http://svc/api/init?id=acc&token=tok");
    EXPECT_EQ(r.method, eng::HttpRequest::Method::Post);
    EXPECT_EQ(Header(r, "Accept-Encoding"), "gzip");
    // Children's content: neither "YOB" nor "Gender".
    EXPECT_THAT(Keys(r), ElementsAre("Bundle", "GAID", "GaidType", "OSint", "Test", "Test", "SDKVerC", "BundleVer",
                                     "H", "W", "ScreenOrientation", "Lang", "OSV", "Make", "Model", "AdTypeId",
                                     "ResetQueue", "AdTypeList"));
    // The key "Test" is sent twice with different values, so both are read by position; Field()
    // stops at the first match and would not see the second.
    EXPECT_EQ(r.formFields[4].second, "1");
    EXPECT_EQ(r.formFields[5].second, "0");
    EXPECT_EQ(Field(r, "Bundle"), "org.example.game");
    EXPECT_EQ(Field(r, "GAID"), "cid");
    EXPECT_EQ(Field(r, "GaidType"), "2");
    EXPECT_EQ(Field(r, "OSint"), "0");
    EXPECT_EQ(Field(r, "SDKVerC"), "6.1.1.6");
    EXPECT_EQ(Field(r, "BundleVer"), "77");
    // The fixture sets the screen to 1280 by 720, width first. Orientation 3 does not swap the
    // two.
    EXPECT_EQ(Field(r, "H"), "720");
    EXPECT_EQ(Field(r, "W"), "1280");
    EXPECT_EQ(Field(r, "ScreenOrientation"), "3");
    EXPECT_EQ(Field(r, "Lang"), "EN");
    EXPECT_EQ(Field(r, "Make"), "Desk");
    // The unit type travels as its number: -2 for _SELECT here, 4 for _GAME_LIST further down.
    EXPECT_EQ(Field(r, "AdTypeId"), "-2");
    EXPECT_EQ(Field(r, "ResetQueue"), "1");
    EXPECT_EQ(Field(r, "AdTypeList"), "0,1,2");

    // Teen content adds the two, an empty type list is left out, a fetch has no list.
    variDar->me_contentRating = EContentRating::_TEEN;
    // The same call with three changes: a new rating, an empty list and false as the last
    // argument, which turns ResetQueue from 1 to 0.
    net.BendrixInit({}, EAdUnitType::E::_BANNER, "", false);
    EXPECT_THAT(Keys(sentAt(1)), ElementsAre("Bundle", "GAID", "GaidType", "OSint", "Test", "Test", "SDKVerC",
                                             "BundleVer", "H", "W", "ScreenOrientation", "Lang", "OSV", "Make",
                                             "Model", "AdTypeId", "ResetQueue", "YOB", "Gender"));
    EXPECT_EQ(Field(sentAt(1), "YOB"), "0");
    EXPECT_EQ(Field(sentAt(1), "Gender"), "O");
    EXPECT_EQ(Field(sentAt(1), "ResetQueue"), "0");
    net.BendrixScenarioGet({}, EAdUnitType::E::_GAME_LIST, true);
    EXPECT_EQ(sentAt(2).url, "http://svc/api/gs?id=acc&token=tok");
    EXPECT_EQ(Field(sentAt(2), "AdTypeId"), "4");
    // Field() answers "<absent>" for a missing key, which tells a field that was left out from one
    // sent with an empty value.
    EXPECT_EQ(Field(sentAt(2), "AdTypeList"), "<absent>");
}

TEST_F(SdkTest, EmptyValuesAreLeftOutAndEveryCommandHasItsUrl) {
    NetRequest& net = StartTransport();
    DevInfo& dev = *DevInfo::_thisW();
    // StartTransport has just filled these, so they have to be cleared after it. The lists below
    // show the difference between text and number: GAID disappears, while GaidType is still sent
    // with its 0.
    dev.m_clientId.clear();
    dev.m_clientType = 0;
    dev.m_operating_system_version.clear();
    dev.m_bundle_code.clear();
    net.SendSessionTime(26);
    net.OnInstallRefferer("");
    net.SendEventLoaded(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_BANNER, 2, "");
    net.SendEventRewarded({}, EAdNetworkType::E::_CROSS_PROMOTION, 1, 9, "ad7", true);
    net.SendRateAppResult({}, 4);
    ASSERT_EQ(sentCount(), 4u); // the queued event waits behind the running session time
    EXPECT_EQ(sentAt(0).url, "http://svc/api/session?id=acc&token=tok");
    EXPECT_THAT(Keys(sentAt(0)), ElementsAre("Bundle", "GaidType", "OSint", "TimerSec", "SDKVerC"));
    EXPECT_EQ(Field(sentAt(0), "TimerSec"), "26");
    EXPECT_EQ(sentAt(1).url, "http://svc/api/install?id=acc&token=tok");
    // UtmRaw is missing because the referrer was empty; with a value it is sent, as
    // InstallClearsFirstStartOnlyOnSuccess checks.
    EXPECT_THAT(Keys(sentAt(1)), ElementsAre("Bundle", "GaidType", "OSint", "SDKVerC"));
    EXPECT_EQ(Header(sentAt(1), "Accept-Encoding"), "<absent>");
    EXPECT_EQ(sentAt(2).url, "http://svc/api/ETReward?id=acc&token=tok");
    EXPECT_THAT(Keys(sentAt(2)), ElementsAre("Bundle", "GaidType", "OSint", "AdNetworkId", "AdPriceLevel", "ZanuAdId", "AdTypeId",
                                             "T", "SDKVerC", "RuleId", "RewardIgnore"));
    // None of the arguments is 2: the transport fills in the unit type of a reward itself.
    EXPECT_EQ(Field(sentAt(2), "AdTypeId"), "2");
    EXPECT_EQ(Field(sentAt(2), "RewardIgnore"), "1");
    EXPECT_EQ(sentAt(3).url, "http://svc/api/ETRateApp?id=acc&token=tok");
    // The 4 given to SendRateAppResult travels in AdPriceLevel, a field shared with the ad events.
    // RuleId is -1 because the call names no rule.
    EXPECT_EQ(Field(sentAt(3), "AdPriceLevel"), "4");
    EXPECT_EQ(Field(sentAt(3), "RuleId"), "-1");

    // The responder also answers requests that are already pending. That ends the session time,
    // the queue moves on, and the loaded event goes out as the fifth request.
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::okResponse("{}"); });
    frames(3);
    ASSERT_EQ(sentCount(), 5u);
    EXPECT_EQ(sentAt(4).url, "http://svc/api/ETAdLoaded?id=acc&token=tok");
    EXPECT_EQ(Field(sentAt(4), "AdNetworkId"), "3");
    // The empty ad id is dropped from the form, whereas the reward above carried "ad7" under the
    // same key.
    EXPECT_EQ(Field(sentAt(4), "ZanuAdId"), "<absent>");
}

TEST_F(SdkTest, CrashMessages) {
    NetRequest& net = StartTransport();
    // Ampersands in the message are replaced before sending: "a&b&c" arrives as "a$b$c".
    net.CrashError("DevInfo", "OnCreate", "401", "a&b&c");
    net.CrashWarn("TBendrix_Scenario", "ParseScenario : _BANNER", "402", "bad");
    // With an empty code the report is the bare message, without the "code: " prefix.
    net.CrashError("Cls", "Meth", "", "only the message");
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::okResponse("{}"); });
    // Crash reports share the queue with the events, so the second waits for the reply to the
    // first and the third for the second; twelve frames leave room for all three.
    frames(12);
    ASSERT_EQ(sentCount(), 3u);
    const auto& first = sentAt(0);
    EXPECT_EQ(first.url, "http://svc/report?id=acc&token=tok");
    EXPECT_THAT(Keys(first), ElementsAre("Bundle", "GAID", "GaidType", "OSint", "SDKVerC", "OSV", "Make", "Model",
                                         "BundleVer", "Details", "Report", "T"));
    EXPECT_EQ(Field(first, "Details"), "U_SDK: DevInfo: OnCreate: ???");
    EXPECT_EQ(Field(first, "Report"), "401: a$b$c");
    EXPECT_EQ(Field(sentAt(1), "Details"), "U_SDK: TBendrix_Scenario: ParseScenario : _BANNER: !!!");
    EXPECT_EQ(Field(sentAt(1), "Report"), "402: bad");
    EXPECT_EQ(Field(sentAt(2), "Details"), "U_SDK: Cls: Meth: ???");
    EXPECT_EQ(Field(sentAt(2), "Report"), "only the message");
}

TEST_F(SdkTest, QueueHeadRetriesAfterDelayAndBlocksTheRest) {
    NetRequest& net = StartTransport();
    // The responder captures this by reference and counts it down to 0, so the first ETShow gets a
    // 503 and its retry succeeds.
    int failuresLeft = 1;
    http.setResponder([&](const eng::HttpRequest& r) {
        if (r.url.find("/ETShow?") != std::string::npos && failuresLeft > 0) {
            --failuresLeft;
            return eng::FakeHttp::okResponse("down", 503);
        }
        return eng::FakeHttp::okResponse("{}");
    });
    net.SendEventShowing(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_INTERSTITIAL, 1, 201, "");
    net.SendEventClick(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_INTERSTITIAL, 1, 201, "");
    frames(2);
    ASSERT_EQ(sentCount(), 1u);
    // Still 2: a failed reply leaves the head in its place, which keeps the events in the order
    // they were raised.
    EXPECT_EQ(net.QueueSize(), 2u);
    // The two waits bracket the retry delay. 8.7 s is 522 frames without a send; the next 0.5 s,
    // 30 frames, has to contain the retry, its reply and the click. A changed delay in the
    // transport needs both numbers changed.
    runSeconds(8.7f);
    EXPECT_EQ(sentCount(), 1u); // the click waits behind the failed head
    runSeconds(0.5f);
    ASSERT_EQ(sentCount(), 3u); // the retried head, then at once the click
    EXPECT_NE(sentAt(1).url.find("/api/ETShow?"), std::string::npos);
    EXPECT_NE(sentAt(2).url.find("/api/ETClick?"), std::string::npos);
    // The click has been sent but not yet taken off the queue; that happens once its reply is
    // handled.
    frames(3);
    EXPECT_EQ(net.QueueSize(), 0u);
}

TEST_F(SdkTest, QueueHoldsAtMost233AndCrashReportsCheckTheBound) {
    NetRequest& net = StartTransport();
    // No responder is set, so nothing leaves the queue: of 240 events 233 are held and 7 are
    // dropped. The head in flight still counts towards the 233.
    for (int i = 0; i < 240; ++i) net.SendEventLoaded(EAdNetworkType::E::_ADMOB, EAdUnitType::E::_BANNER, 0, "");
    EXPECT_EQ(net.QueueSize(), 233u);
    net.CrashError("X", "Y", "401", "z");
    // The crash report is dropped at the full queue as well, so a burst of errors cannot grow it
    // past the bound.
    EXPECT_EQ(net.QueueSize(), 233u);
    EXPECT_EQ(sentCount(), 1u); // only the head is in flight
}

TEST_F(SdkTest, FailedInitFetchesTheReserveWithGzipAndAppliesItsReply) {
    NetRequest& net = StartTransport();
    std::vector<std::string> replies;
    net.BendrixInit([&](const std::string& text, const std::any& extra) {
        replies.push_back(text);
        // any_cast throws unless the stored type is exactly EAdUnitType::E, so the transport must
        // hand back the enum and not an int.
        EXPECT_EQ(std::any_cast<EAdUnitType::E>(extra), EAdUnitType::E::_SELECT);
    }, EAdUnitType::E::_SELECT, "0", true);
    ASSERT_TRUE(http.respond(http.sent()[0].id, eng::FakeHttp::failure("connection refused")));
    frames(2);
    ASSERT_EQ(sentCount(), 2u);
    // The first failure is not passed to the caller, who hears once, with the outcome of the
    // reserve.
    EXPECT_TRUE(replies.empty());
    const auto& reserve = sentAt(1);
    EXPECT_EQ(reserve.method, eng::HttpRequest::Method::Get);
    // The reserve address has the account id in its path and no token. The 0 does not come from
    // the type list: the next test passes an empty list and gets the same address.
    EXPECT_EQ(reserve.url, "http://svc/stat/init/0/acc");
    EXPECT_EQ(Header(reserve, "Accept-Encoding"), "gzip");
    EXPECT_TRUE(reserve.formFields.empty());
    http.respond(http.sent()[1].id, Gzipped(R"({"Q":[]})"));
    frames(2);
    // The caller gets the unpacked text, not the compressed body.
    EXPECT_THAT(replies, ElementsAre(R"({"Q":[]})"));
}

TEST_F(SdkTest, ReplyThatIsNotGzipCountsAsFailed) {
    NetRequest& net = StartTransport();
    std::vector<std::string> replies;
    // Both calls record into one list, so its order shows which of them reported first.
    auto record = [&](const std::string& text, const std::any&) { replies.push_back(text); };
    net.BendrixInit(record, EAdUnitType::E::_SELECT, "", true);
    net.BendrixScenarioGet(record, EAdUnitType::E::_BANNER, true);
    http.respond(http.sent()[0].id, eng::FakeHttp::okResponse("not gzip"));
    http.respond(http.sent()[1].id, eng::FakeHttp::okResponse("not gzip"));
    frames(2);
    // The init goes on to the reserve; the fetch reports its failure with "".
    ASSERT_EQ(sentCount(), 3u);
    EXPECT_EQ(sentAt(2).url, "http://svc/stat/init/0/acc");
    EXPECT_THAT(replies, ElementsAre(""));
    // When the reserve fails too, there is nothing further to try and the init reports "" just as
    // the fetch did.
    http.respond(http.sent()[2].id, eng::FakeHttp::okResponse("still not gzip"));
    frames(2);
    EXPECT_THAT(replies, ElementsAre("", ""));
}

TEST_F(SdkTest, InstallClearsFirstStartOnlyOnSuccess) {
    NetRequest& net = StartTransport();
    net.OnInstallRefferer("utm_source=x");
    EXPECT_EQ(Field(sentAt(0), "UtmRaw"), "utm_source=x");
    http.respond(http.sent()[0].id, eng::FakeHttp::okResponse("", 500));
    // Taken after the reply is scripted but before the frames that deliver it, so a save caused by
    // the failed install would show as a difference.
    const int saves = prefs.saveCount();
    frames(2);
    EXPECT_TRUE(dbLocal::_this()->_firstStart());
    EXPECT_EQ(prefs.saveCount(), saves);
    net.OnInstallRefferer("utm_source=x");
    http.respond(http.sent()[1].id, eng::FakeHttp::okResponse("{}"));
    frames(2);
    EXPECT_FALSE(dbLocal::_this()->_firstStart());
    EXPECT_EQ(prefs.saveCount(), saves + 1); // on disk at once: a kill now sends no second install
    EXPECT_EQ(sentCount(), 2u); // install requests are not retried
}

TEST_F(SdkTest, EventsStreamBatchesEscapesAndRemovesTheAcceptedCount) {
    NetRequest& net = StartTransport();
    // Has to be set before SetEventsUID, which settles the address. "NN" is replaced by a number,
    // and the check below accepts 01 as well as 02 because the test does not fix the choice.
    BuildConfig::_URL_EVENTS = "http://evNN.svc";
    // A fixed clock lets the time stamp in the batch be compared exactly; the fixture's destructor
    // lifts it again.
    ZanuClock::SetFixedMilliseconds(1700000000123);
    std::vector<bool> started;
    net.SetEventsUID([&](bool a) { started.push_back(a); }, "");
    net.SetEventsUID([&](bool a) { started.push_back(a); }, "other"); // already running: ignored
    EXPECT_THAT(started, ElementsAre(true));
    EXPECT_TRUE(net.EventsUrl() == "http://ev01.svc/api/events" || net.EventsUrl() == "http://ev02.svc/api/events")
        << net.EventsUrl();
    // A quote, a backslash and a line break would each break the JSON text if they were sent
    // unescaped; the check reads them back through a real parser.
    net.AddEvents("say \"hi\"", "back\\slash", "new\nline", 1.5f);
    net.AddEvents("b", "", "", 3.0f);
    net.AddEvents("c", "", "", 0.1f);
    frames(2);
    ASSERT_EQ(sentCount(), 1u);
    const auto& post = sentAt(0);
    EXPECT_EQ(post.url, net.EventsUrl());
    EXPECT_THAT(Keys(post), ElementsAre("Bundle", "GAID", "GaidType", "OSint", "BundleVer", "Uid", "D"));
    // An empty uid goes out as "0" instead of being left out. It also shows that the second
    // SetEventsUID did not replace it with "other".
    EXPECT_EQ(Field(post, "Uid"), "0");
    const auto batch = nlohmann::json::parse(Field(post, "D"));
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0]["U0"], "say \"hi\"");
    EXPECT_EQ(batch[0]["U1"], "back\\slash");
    EXPECT_EQ(batch[0]["U2"], "new\nline");
    EXPECT_EQ(batch[0]["U3"], "1.5");
    EXPECT_EQ(batch[1]["U3"], "3");
    // The number is sent as short text: 3.0f becomes "3" and 0.1f becomes "0.1", without the extra
    // digits a float gains when widened to double.
    EXPECT_EQ(batch[2]["U3"], "0.1");
    EXPECT_EQ(batch[0]["T"], 1700000000123);

    net.AddEvents("d", "", "", 0); // arrives while the post is in flight
    // Six seconds is longer than the sending period, as the later steps show, so only the
    // unanswered post holds "d" back here.
    runSeconds(6);
    EXPECT_EQ(sentCount(), 1u); // one post at a time
    // The service took 2 of the 3 events sent. They are removed from the front, so of the four now
    // listed "c" and "d" remain, and "d", which was not in this post, is not lost.
    http.respond(http.sent()[0].id, eng::FakeHttp::okResponse(R"({"Result":2})"));
    frames(2);
    ASSERT_EQ(net.EventTexts().size(), 2u);
    EXPECT_NE(net.EventTexts()[0].find("\"U0\":\"c\""), std::string::npos);
    EXPECT_NE(net.EventTexts()[1].find("\"U0\":\"d\""), std::string::npos);

    runSeconds(6);
    ASSERT_EQ(sentCount(), 2u);
    http.respond(http.sent()[1].id, eng::FakeHttp::okResponse(R"({"Result":9})")); // more than listed
    frames(2);
    // A count of 9 against 2 listed events is refused as a whole: nothing is removed, and the
    // mismatch goes out as a crash report, the third request.
    EXPECT_EQ(net.EventTexts().size(), 2u);
    ASSERT_EQ(sentCount(), 3u);
    EXPECT_EQ(Field(sentAt(2), "Details"), "U_SDK: NetBase: OnReceiveSendEvents: ???");
    // rfind with position 0 matches at the start or not at all, so this checks the code and leaves
    // the wording after it open.
    EXPECT_EQ(Field(sentAt(2), "Report").rfind("402: ", 0), 0u);
    runSeconds(6);
    ASSERT_EQ(sentCount(), 4u);
    // Index 3, because the crash report took index 2. That report is still unanswered, which does
    // not hold up the events stream.
    http.respond(http.sent()[3].id, eng::FakeHttp::okResponse("", 502));
    frames(2);
    EXPECT_EQ(net.EventTexts().size(), 2u); // a failed post removes nothing
    runSeconds(6);
    EXPECT_EQ(sentCount(), 5u); // and the next period tries again
}

TEST_F(SdkTest, ImagesArePlainGetsReportingNothingOnFailure) {
    NetRequest& net = StartTransport();
    std::vector<int> sizes;
    // -1 stands for "no bytes", which keeps a failed download apart from a successful one with an
    // empty body, recorded as 0.
    auto record = [&](const std::optional<std::vector<std::uint8_t>>& b) { sizes.push_back(b ? int(b->size()) : -1); };
    net.LoadBytes("http://img/a.png", record);
    net.LoadBytes("http://img/b.png", record);
    // No Accept-Encoding here, unlike the init and its reserve: the body is handed on as it
    // arrives.
    EXPECT_TRUE(sentAt(0).headers.empty());
    http.respond(http.sent()[0].id, eng::FakeHttp::okResponse("12345"));
    http.respond(http.sent()[1].id, eng::FakeHttp::okResponse("", 404));
    frames(2);
    EXPECT_THAT(sizes, ElementsAre(5, -1));
}

TEST_F(SdkTest, TexturesAndSpritesDecodeTheDownloadOrReportNull) {
    NetRequest& net = StartTransport();
    // Width and height differ, so a decoder that swapped them would fail the size checks.
    eng::Texture image(3, 2);
    image.fill(eng::Color32{10, 20, 30, 255});
    const std::vector<std::uint8_t> png = image.encodeToPng();
    std::shared_ptr<eng::Texture> texture;
    std::shared_ptr<eng::Sprite> sprite, centred;
    std::vector<bool> nulls;
    net.LoadTexture("http://img/t.png", [&](std::shared_ptr<eng::Texture> t) { texture = t; });
    net.LoadSprite("http://img/s.png", 400, {0.5f, 0}, [&](std::shared_ptr<eng::Sprite> s) { sprite = s; });
    // The overload without a pivot has to place it in the middle, (0.5, 0.5).
    net.LoadSprite("http://img/c.png", 100, [&](std::shared_ptr<eng::Sprite> s) { centred = s; });
    net.LoadTexture("http://img/junk.png", [&](std::shared_ptr<eng::Texture> t) { nulls.push_back(!t); });
    net.LoadSprite("http://img/missing.png", 100, [&](std::shared_ptr<eng::Sprite> s) { nulls.push_back(!s); });
    const std::string pngText(png.begin(), png.end());
    // Downloads do not use the event queue: all five are in flight together, with ids in the order
    // of the calls.
    for (int i = 0; i < 3; ++i) http.respond(http.sent()[i].id, eng::FakeHttp::okResponse(pngText));
    http.respond(http.sent()[3].id, eng::FakeHttp::okResponse("not an image"));
    http.respond(http.sent()[4].id, eng::FakeHttp::okResponse("", 404));
    frames(2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelsPerUnit, 400.0f);
    EXPECT_EQ(sprite->pivot, eng::Vec2(0.5f, 0));
    EXPECT_EQ(sprite->rect, eng::Rect(0, 0, 3, 2));
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->pivot, eng::Vec2(0.5f, 0.5f));
    // Two entries prove that both callbacks ran and got null, once for a good reply that is not an
    // image and once for a 404. A pointer left at null could not tell that from a callback that
    // was not called.
    EXPECT_THAT(nulls, ElementsAre(true, true));
}

TEST_F(SdkTest, StoppedRoutinesCancelTheirRequests) {
    NetRequest& net = StartTransport();
    net.SendSessionTime(13);
    EXPECT_EQ(http.pendingCount(), 1u);
    // The transport runs its requests as routines of the host given to Init, so stopping that host
    // must also end the request in the HTTP client and not just forget its callback.
    host->stopAllRoutines();
    frames(2);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(SdkTest, RepliesOverTheirCapAreFailuresAndTheInitTakesTheReserve) {
    NetRequest& net = StartTransport();
    std::vector<std::string> replies;
    net.BendrixInit([&](const std::string& text, const std::any&) { replies.push_back(text); },
                    EAdUnitType::E::_SELECT, "0", true);
    http.respond(http.sent()[0].id, eng::FakeHttp::okResponse(std::string(300 * 1024, ' ')));
    frames(2);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(sentAt(1).url, "http://svc/stat/init/0/acc");
    // A small gzip stream that unpacks to megabytes is refused too.
    http.respond(http.sent()[1].id, Gzipped(R"({"Q":[)" + std::string(2 * 1024 * 1024, ' ') + "]}"));
    frames(2);
    // One "" for the two failures: the init's callback is not called for the first reply.
    EXPECT_THAT(replies, ElementsAre(""));

    std::vector<int> sizes;
    auto record = [&](const std::optional<std::vector<std::uint8_t>>& b) { sizes.push_back(b ? int(b->size()) : -1); };
    net.LoadBytes("http://img/big.png", record);
    net.LoadBytes("http://img/fits.png", record);
    // Images have a much larger cap than the init replies, somewhere between the 4 MiB accepted
    // and the 9 MiB refused here. Indices start at 2 after the init and its reserve.
    http.respond(http.sent()[2].id, eng::FakeHttp::okResponse(std::string(9 * 1024 * 1024, 'x')));
    http.respond(http.sent()[3].id, eng::FakeHttp::okResponse(std::string(4 * 1024 * 1024, 'x')));
    frames(2);
    EXPECT_THAT(sizes, ElementsAre(-1, 4 * 1024 * 1024));
}

TEST_F(SdkTest, ImageUrlsFromRepliesAreFetchedOverHttpOnly) {
    NetRequest& net = StartTransport();
    eng::Texture image(2, 2);
    const std::vector<std::uint8_t> png = image.encodeToPng();
    // Any address would get a valid PNG, so a null texture below can only mean that the address
    // itself was turned down.
    http.setResponder([&](const eng::HttpRequest&) { return eng::FakeHttp::okResponse(std::string(png.begin(), png.end())); });
    std::vector<bool> loaded;
    // The upper-case FILE shows that the scheme is judged without regard to case.
    for (const char* url : {"https://img/a.png", "file:///tmp/a.png", "FILE:///tmp/a.png", "ftp://img/a.png"})
        net.LoadTexture(url, [&](std::shared_ptr<eng::Texture> t) { loaded.push_back(t != nullptr); });
    frames(2);
    // A refused address still gets its callback, with null, so a caller waiting for the image is
    // not left hanging.
    EXPECT_THAT(loaded, ElementsAre(true, false, false, false));
}
