// carwash-devserver as a running process, reached over HTTP the way the SDK reaches it.
#include "tests/support/dev_server_process.h"
#include "tests/support/http_test_client.h"

#include "tests/unit/devserver/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {
using carwash::test::DevServerFault;
using carwash::test::DevServerProcess;
using carwash::test::gunzip;
using carwash::test::httpGet;
using carwash::test::httpPostForm;
using carwash::test::httpSend;
using carwash::test::TextPairs;
using devserver::testing::TempDir;
using nlohmann::json;

// Must match the auth block in kScenario; a wrong token is answered with 401.
const char* kAuthSuffix = "?id=acc-1&token=tok-very-secret";

// The server fills in two placeholders: {base} becomes its own base URL, and @own_ads becomes a
// list built from the assets folder, empty if that folder is missing. Several tests compare
// replies with the numbers in here, so change them together.
const char* kScenario = R"({
  "auth": {"id": "acc-1", "token": "tok-very-secret"},
  "init": {
    "E": "",
    "G": {"SessionPeriod": 15, "P": "{base}/ads", "RD": "{base}/click", "V": "{base}/video"},
    "R": {"I": false, "D": 4, "S": 0, "N": 0},
    "A": {"N": 3, "Q": 11, "R": 4},
    "Q": [{"A": 0, "R": [{"U": 1, "A": 0, "L": 1, "V": 0, "S": 20, "P": 2, "B": "@own_ads"}]},
          {"A": 2, "R": [{"U": 2, "A": 3, "L": -1, "V": 0, "S": 0, "P": 0}]}]
  }
})";

// The SDK's start-up init fields, in the order it sends them (with "Test" twice).
const TextPairs kInitForm = {{"Bundle", "com.example.carwash"}, {"GAID", "client-1"}, {"GaidType", "1"},
                             {"OSint", "0"},  {"Test", "1"},  {"Test", "0"}, {"SDKVerC", "6.1.1.6"},
                             {"BundleVer", "12"}, {"H", "1080"}, {"W", "1920"}, {"ScreenOrientation", "3"},
                             {"Lang", "EN"}, {"OSV", "13"}, {"Make", "Desk"}, {"Model", "Top"}, {"AdTypeId", "-2"},
                             {"ResetQueue", "1"}, {"AdTypeList", "0,1,2"}};

// A file that cannot be opened gives an empty string, not an error, so callers should also look
// for text they expect to be there.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Prepares a folder with ads and a scenario but starts no server, so that a test can adjust the
// options first. Each server is a local of its test body and is therefore destroyed before dir.
class DevServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::testing::writeOwnAds(dir);
        scenarioFile = dir.write("scenario.json", kScenario);
    }
    // Returns a fresh copy for each test to change. The 120 s limit makes the process end by
    // itself if nothing stops it.
    DevServerProcess::Options options() const {
        DevServerProcess::Options o;
        o.scenarioFile = scenarioFile;
        o.assetsDir = dir.str();
        o.maxSeconds = 120;
        return o;
    }
    TempDir dir;
    std::string scenarioFile;
};

// Fetches one init reply as gzip and as plain text, from the main endpoint and from the reserve
// path, and expects the same JSON each time.
TEST_F(DevServerProcessTest, InitReplyRoundTripsThroughGzip) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const auto gz = httpPostForm(server.baseUrl(), std::string("/api/init") + kAuthSuffix, kInitForm,
                                 {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(gz.received) << gz.error;
    EXPECT_EQ(gz.status, 200);
    EXPECT_EQ(gz.header("Content-Encoding"), "gzip");
    const auto text = gunzip(gz.body);
    // The test client hands over the body still compressed; the check must come before the result
    // is dereferenced.
    ASSERT_TRUE(text) << "reply is not a gzip stream";
    const auto reply = json::parse(*text);
    // {base} can only be filled in at run time, once the server's address is known.
    EXPECT_EQ(reply["G"]["P"], server.baseUrl() + "/ads");
    EXPECT_EQ(reply["G"]["SessionPeriod"], 15);
    ASSERT_EQ(reply["Q"].size(), 2u);
    EXPECT_EQ(reply["Q"][0]["R"][0]["B"].size(), 2u);   // racer and puzzle

    // Without the header the same reply comes as plain JSON.
    const auto plain = httpPostForm(server.baseUrl(), std::string("/api/init") + kAuthSuffix, kInitForm);
    EXPECT_FALSE(plain.hasHeader("Content-Encoding"));
    // Parsed values are compared, so key order and spacing do not matter.
    EXPECT_EQ(json::parse(plain.body), reply);

    // The reserve mirror is gzip when asked, and the same reply.
    const auto reserve = httpGet(server.baseUrl(), "/stat/init/0/acc-1", {{"Accept-Encoding", "gzip"}});
    // The reserve path carries the account id in the path itself and needs no token.
    EXPECT_EQ(reserve.status, 200);
    ASSERT_TRUE(gunzip(reserve.body));
    EXPECT_EQ(json::parse(*gunzip(reserve.body)), reply);
    EXPECT_EQ(json::parse(httpGet(server.baseUrl(), "/stat/init/0/acc-1").body), reply);
}

TEST_F(DevServerProcessTest, CollectorsAnswerWithTheirDocumentedReplies) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const auto url = server.baseUrl();
    // Replies that are not gzip by design stay plain even when the client would take gzip.
    const auto events = httpPostForm(url, "/api/events", {{"Bundle", "b"}, {"D", R"([{"U0":"a","T":1},{"U0":"b","T":2}])"}},
                                     {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(events.status, 200);
    // The result is the number of entries in the D array, two here. This endpoint also answers
    // without id and token.
    EXPECT_EQ(json::parse(events.body), json::parse(R"({"Result":2})"));
    // The reply is the scenario's A object, unchanged.
    EXPECT_EQ(json::parse(httpPostForm(url, std::string("/api/ETRateApp") + kAuthSuffix, {{"AdNetworkId", "0"}}).body),
              json::parse(R"({"N":3,"Q":11,"R":4})"));
    // The reply is the scenario's R object with S raised from 0 to 1 by this post. That holds
    // because the server is new and has seen no earlier reward.
    EXPECT_EQ(json::parse(httpPostForm(url, std::string("/api/ETReward") + kAuthSuffix, {{"RuleId", "2"}}).body),
              json::parse(R"({"I":false,"D":4,"S":1,"N":0})"));
    for (const char* path : {"/api/session", "/api/install", "/api/ETShow", "/report"})
        EXPECT_EQ(httpPostForm(url, std::string(path) + kAuthSuffix, {{"SDKVerC", "6.1.1.6"}}).status, 200) << path;
    EXPECT_EQ(httpPostForm(url, "/api/session?id=acc-1&token=guess", {{"TimerSec", "13"}}).status, 401);

    const auto banner = httpGet(url, "/ads/racer/banner.png");
    EXPECT_EQ(banner.status, 200);
    EXPECT_EQ(banner.header("Content-Type"), "image/png");
    // The body is a short marker text written by the fixture, so this shows that the file is
    // passed through byte for byte.
    EXPECT_EQ(banner.body, "\x89PNG racer banner");
    const auto click = httpGet(url, "/click/puzzle");
    // The client does not follow redirects, which lets the test see the 302 and its target.
    EXPECT_EQ(click.status, 302);
    EXPECT_EQ(click.header("Location"), "https://play.google.com/store/apps/details?id=com.example.puzzle");
}

// Sends three requests of different kinds, then checks that the server's record keeps their order,
// their raw sizes and their decoded fields.
TEST_F(DevServerProcessTest, RecordsEveryRequestWithFieldsInOrder) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const auto url = server.baseUrl();
    httpPostForm(url, std::string("/api/init") + kAuthSuffix, kInitForm, {{"Accept-Encoding", "gzip"}});
    // Fields must be split at & before they are decoded, or the %26 would cut the second value in
    // two. The + stands for a space.
    httpSend("POST", url, std::string("/api/ETShow") + kAuthSuffix, "AdNetworkId=3&ZanuAdId=a%26b&T=1+2",
             "application/x-www-form-urlencoded");
    httpGet(url, "/no/such/path?x=1");
    server.requestsJson();   // admin traffic is never recorded
    // The endpoint matches none of the requests made here, so the fault itself has no effect on
    // them.
    server.setFault({"/nowhere", 500});

    const auto all = server.requests();
    // Only the three requests above count; the two admin calls leave no entry.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].path, "/api/init");
    EXPECT_EQ(all[0].query, "id=acc-1&token=tok-very-secret");
    EXPECT_EQ(all[0].params, (TextPairs{{"id", "acc-1"}, {"token", "tok-very-secret"}}));
    // Fields are kept as an ordered list of pairs, because a map would lose the order and one of
    // the two Test entries.
    EXPECT_EQ(all[0].form, kInitForm);
    // Sent as Accept-Encoding and looked up in lower case: header names are matched without regard
    // to case.
    EXPECT_EQ(all[0].header("accept-encoding"), "gzip");
    EXPECT_GT(all[0].bodySize, 300u);
    EXPECT_EQ(all[1].form, (TextPairs{{"AdNetworkId", "3"}, {"ZanuAdId", "a&b"}, {"T", "1 2"}}));
    // The size counts the 34 bytes as sent, not the shorter decoded text.
    EXPECT_EQ(all[1].bodySize, std::string("AdNetworkId=3&ZanuAdId=a%26b&T=1+2").size());
    EXPECT_EQ(all[2].path, "/no/such/path");
    EXPECT_LT(all[0].seq, all[1].seq);

    // A trailing * matches by prefix, and ETShow is the only such request so far.
    EXPECT_EQ(server.countRequests("/api/ET*"), 1u);
    EXPECT_EQ(server.countRequests("/api/init"), 1u);
    // The index counts within the matching requests, so 0 is the ETShow post although it came
    // second overall.
    EXPECT_EQ(server.formFields(0, "/api/ET*")[1].second, "a&b");
    EXPECT_TRUE(json::parse(server.requestsJson("/api/init")).is_array());

    // A body that is not a multipart form is refused, and still recorded.
    EXPECT_EQ(httpSend("POST", url, std::string("/api/install") + kAuthSuffix, "no parts here",
                       "multipart/form-data; boundary=xyz")
                  .status,
              400);
    EXPECT_EQ(server.countRequests("/api/install"), 1u);
    ASSERT_TRUE(server.clearRequests());
    EXPECT_EQ(server.countRequests("*"), 0u);
}

// Arms one single-use fault at a time, checks the broken reply, then checks that the next request
// is normal again.
TEST_F(DevServerProcessTest, InjectsEachKindOfFault) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const auto url = server.baseUrl();
    const auto init = [&] {
        return httpPostForm(url, std::string("/api/init") + kAuthSuffix, kInitForm, {{"Accept-Encoding", "gzip"}});
    };
    struct Case {
        const char* name;
        DevServerFault fault;
        std::function<void(const carwash::test::HttpReply&)> check;
    };
    // The fault values are positional: endpoint, status, delay in milliseconds, drop, bad gzip,
    // garbage, and how many times to apply it. The order of the cases matters, as the record is
    // checked by index below.
    const std::vector<Case> cases = {
        {"status", {"/api/init", 503, 0, false, false, false, 1},
         [](const auto& r) {
             EXPECT_EQ(r.status, 503);
             EXPECT_TRUE(r.body.empty());
         }},
        {"drop", {"/api/init", 0, 0, true, false, false, 1},
         [](const auto& r) { EXPECT_FALSE(r.received) << "status " << r.status; }},
        {"badgzip", {"/api/init", 0, 0, false, true, false, 1},
         [](const auto& r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.header("Content-Encoding"), "gzip");
             // The header still promises gzip, but the body cannot be unpacked.
             EXPECT_FALSE(gunzip(r.body));
         }},
        {"garbage", {"/api/init", 0, 0, false, false, true, 1},
         [](const auto& r) {
             EXPECT_EQ(r.status, 200);
             const auto text = gunzip(r.body);
             // ASSERT in a lambda leaves only the lambda, so the loop would still go on to the
             // other cases.
             ASSERT_TRUE(text);
             // Here the gzip is sound and the text inside is not JSON. The false argument makes
             // parse return a discarded value instead of throwing.
             EXPECT_TRUE(json::parse(*text, nullptr, false).is_discarded());
         }},
        {"delay", {"/api/init", 0, 150, false, false, false, 1},
         [](const auto& r) { EXPECT_TRUE(gunzip(r.body)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.setFault(c.fault));
        c.check(init());
        // Used once, then the endpoint answers normally again.
        const auto after = init();
        EXPECT_EQ(after.status, 200);
        EXPECT_TRUE(gunzip(after.body));
    }
    const auto record = server.requests("/api/init");
    // Each case makes two requests, a faulty one and a normal one, so case k starts at index 2k:
    // the delay case is number 4 and sits at 8.
    ASSERT_EQ(record.size(), 2 * cases.size());
    EXPECT_EQ(record[0].fault, "status:503");
    EXPECT_EQ(record[1].fault, "");
    EXPECT_EQ(record[2].fault, "drop");
    EXPECT_EQ(record[8].fault, "delay:150");
}

TEST_F(DevServerProcessTest, FaultsLastUntilClearedAndComeFromTheCommandLine) {
    auto o = options();
    // The first fault is used up after one request; the second has no count and stays until
    // cleared.
    o.faults = {"/api/gs=status:500,count:1", "/api/ET*=status:404"};
    DevServerProcess server(o);
    ASSERT_TRUE(server.started()) << server.startError();
    const auto url = server.baseUrl();
    const auto gs = [&] { return httpPostForm(url, std::string("/api/gs") + kAuthSuffix, {{"AdTypeId", "0"}}).status; };
    const auto click = [&] { return httpPostForm(url, std::string("/api/ETClick") + kAuthSuffix, {{"RuleId", "1"}}).status; };
    EXPECT_EQ(gs(), 500);
    EXPECT_EQ(gs(), 200);
    EXPECT_EQ(click(), 404);
    EXPECT_EQ(click(), 404);
    // The spent /api/gs fault is no longer listed, which leaves one.
    EXPECT_EQ(json::parse(httpGet(url, "/_admin/fault").body).size(), 1u);
    ASSERT_TRUE(server.clearFaults("/api/ET*"));
    EXPECT_EQ(click(), 200);

    // The * covers ordinary endpoints but not the admin ones, otherwise the clearFaults call below
    // could not succeed.
    ASSERT_TRUE(server.setFault({"*", 502}));
    EXPECT_EQ(httpGet(url, "/ads/racer/icon.png").status, 502);
    ASSERT_TRUE(server.clearFaults());
    EXPECT_EQ(httpGet(url, "/ads/racer/icon.png").status, 200);

    // A fault that names an endpoint but no effect is refused, as is a body that is not JSON.
    EXPECT_EQ(httpSend("POST", url, "/_admin/fault", R"({"endpoint":"/api/gs"})").status, 400);
    EXPECT_EQ(httpSend("POST", url, "/_admin/fault", "not json").status, 400);
}

TEST_F(DevServerProcessTest, ScenarioCanBeReplacedWhileRunning) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    // The new scenario replaces the old one as a whole, including its auth block, so init then
    // works without id and token.
    ASSERT_TRUE(server.setScenario(R"({"init":{"E":"maintenance","Q":[]}})"));
    auto reply = json::parse(httpPostForm(server.baseUrl(), "/api/init", {{"Bundle", "b"}}).body);   // no auth configured now
    EXPECT_EQ(reply["E"], "maintenance");
    EXPECT_TRUE(reply["Q"].empty());
    // An invalid scenario is refused and the previous one stays in force, as the unchanged reply
    // shows.
    EXPECT_FALSE(server.setScenario("{\"init\":5}"));
    reply = json::parse(httpPostForm(server.baseUrl(), "/api/init", {{"Bundle", "b"}}).body);
    EXPECT_EQ(reply["E"], "maintenance");
}

TEST_F(DevServerProcessTest, NoAssetFolderMeansNoOwnAdsNotAFailure) {
    auto o = options();
    o.assetsDir = dir.str() + "/missing";
    DevServerProcess server(o);
    ASSERT_TRUE(server.started()) << server.startError();
    const auto reply = json::parse(httpPostForm(server.baseUrl(), std::string("/api/init") + kAuthSuffix, kInitForm).body);
    // The @own_ads placeholder turns into an empty array, and the rest of the queue is still
    // delivered.
    EXPECT_EQ(reply["Q"][0]["R"][0]["B"], json::array());
    EXPECT_EQ(httpGet(server.baseUrl(), "/ads/racer/icon.png").status, 404);
}

TEST_F(DevServerProcessTest, LogsPathsButNeverTheToken) {
    auto o = options();
    // Logging has to be switched on and sent to a file, as there would be nothing to check
    // otherwise.
    o.quiet = false;
    o.stderrFile = dir.str() + "/server.log";
    {
        DevServerProcess server(o);
        ASSERT_TRUE(server.started()) << server.startError();
        httpPostForm(server.baseUrl(), std::string("/api/init") + kAuthSuffix, kInitForm);
        httpPostForm(server.baseUrl(), "/report?id=acc-1&token=tok-very-secret", {{"Details", "d"}});
        // The server is stopped before its log is read, so that the file is complete.
        EXPECT_EQ(server.stop(), 0);
    }
    const auto log = readFile(o.stderrFile);
    // These two matches prove that the log was written; an empty log would pass the token check
    // below on its own.
    EXPECT_THAT(log, ::testing::HasSubstr("POST /api/init"));
    EXPECT_THAT(log, ::testing::HasSubstr("POST /report"));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("tok-very-secret")));
}

TEST_F(DevServerProcessTest, StopsByItselfAfterMaxSeconds) {
    auto o = options();
    o.maxSeconds = 1;
    DevServerProcess server(o);
    ASSERT_TRUE(server.started()) << server.startError();
    // Generous bound: only that it ends on its own, not how fast.
    EXPECT_EQ(server.waitForExit(std::chrono::seconds(30)), 0);
    // Nothing listens on the address any more, so the request gets no reply at all.
    EXPECT_FALSE(httpGet(server.baseUrl(), "/api/init").received);
}

TEST_F(DevServerProcessTest, StopsWhenItsStdinCloses) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    server.closeStdin();
    // The wait of 30 s is shorter than the 120 s limit in options(), so an exit here comes from
    // the closed stdin and not from the timer.
    EXPECT_EQ(server.waitForExit(std::chrono::seconds(30)), 0);
}

// An unreadable scenario must end the process with code 2, unlike the 0 of a normal stop, and name
// the file on stderr.
TEST_F(DevServerProcessTest, BadScenarioFileStopsStartWithAReason) {
    auto o = options();
    o.scenarioFile = dir.write("broken.json", "{\"init\": [");
    o.stderrFile = dir.str() + "/broken.log";
    DevServerProcess server(o);
    EXPECT_FALSE(server.started());
    EXPECT_EQ(server.waitForExit(std::chrono::seconds(30)), 2);
    EXPECT_THAT(readFile(o.stderrFile), ::testing::HasSubstr("broken.json"));
}

// Runs without the fixture, since default options need no temporary folder. The made-up id and
// token are accepted here.
TEST(DevServerDefaults, StartsWithTheShippedScenario) {
    DevServerProcess server;
    ASSERT_TRUE(server.started()) << server.startError();
    const auto reply = httpPostForm(server.baseUrl(), "/api/init?id=a&token=b", kInitForm, {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(gunzip(reply.body));
    EXPECT_EQ(json::parse(*gunzip(reply.body))["Q"].size(), 3u);
}

} // namespace
