/*
 * Drives the server's request routing directly, without a socket. The fixture wires a loaded
 * ScenarioBook and an OwnAdCatalog into ServiceRoutes, and send() builds a request and returns the
 * Reply for inspection. The tests go through the account check, the choice of gzip, the reserve
 * path, the counters, the events collector and the own-ad images and clicks. Rewards change the
 * shared book, so later replies within one test depend on earlier ones.
 */
#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/scenario_book.h"
#include "tools/devserver/service_routes.h"

#include "tests/unit/devserver/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {
using nlohmann::json;

// Having an auth part is what gives the account check something to compare with. The queues hold
// no rules, since only their number is looked at here.
const char* kScenario = R"({
  "auth": {"id": "acc-7", "token": "tok-secret"},
  "store_link": "https://store.example/app?id=",
  "init": {"R": {"I": false, "D": 2, "S": 0, "N": 0}, "A": {"N": 1, "Q": 5, "R": 0},
           "Q": [{"A": 0, "R": []}, {"A": 1, "R": []}]}
})";

class ServiceRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(book.load(kScenario, error)) << error;
        testing::writeOwnAds(assets);
    }
    // Valid credentials are the default, so tests of open paths pass an empty params list to show
    // that none are needed.
    Reply send(const std::string& method, const std::string& path, TextPairs form = {}, TextPairs headers = {},
               TextPairs params = {{"id", "acc-7"}, {"token", "tok-secret"}}) {
        // The request takes params, headers and form in that order, unlike the arguments of
        // send(). All three have the same type, so a swap would compile unnoticed.
        IncomingRequest r{method, path, std::move(params), std::move(headers), std::move(form)};
        return routes.handle(r, "http://127.0.0.1:5");
    }
    ScenarioBook book;
    testing::TempDir assets;
    OwnAdCatalog ads{assets.str()};
    // Declared last because members are built in order and it needs both others. SetUp loads the
    // scenario only afterwards, so the routes have to see later changes to the book.
    ServiceRoutes routes{book, ads};
};

TEST_F(ServiceRoutesTest, AuthenticatedCommandsCheckAccountAndToken) {
    const std::vector<std::string> paths = {"/api/init",     "/api/gs",           "/api/session", "/api/install",
                                            "/api/ETRateApp", "/api/ETAdLoaded",  "/api/ETLoadFailed", "/api/ETShow",
                                            "/api/ETShowError", "/api/ETClick",   "/api/ETReward", "/report"};
    for (const auto& path : paths) {
        EXPECT_EQ(send("POST", path).status, 200) << path;
        // A wrong token and missing credentials get the same 401, while a wrong method with good
        // credentials gets 405.
        EXPECT_EQ(send("POST", path, {}, {}, {{"id", "acc-7"}, {"token", "wrong"}}).status, 401) << path;
        EXPECT_EQ(send("POST", path, {}, {}, {}).status, 401) << path;
        EXPECT_EQ(send("GET", path).status, 405) << path;
    }
    // The crash collector has no "/api" in front; the events stream carries no suffix at all.
    EXPECT_EQ(send("POST", "/api/report").status, 404);
    EXPECT_EQ(send("POST", "/api/events", {}, {}, {}).status, 200);
}

TEST_F(ServiceRoutesTest, ScenarioRepliesAreGzipOnlyWhenAsked) {
    const auto plain = send("POST", "/api/init", {{"AdTypeId", "-2"}, {"AdTypeList", "1"}});
    EXPECT_FALSE(plain.gzip);
    EXPECT_EQ(json::parse(plain.body)["Q"].size(), 1u);
    // The header name is matched whatever its case: lower case here, mixed case on the next line.
    EXPECT_TRUE(send("POST", "/api/init", {}, {{"accept-encoding", "gzip"}}).gzip);
    EXPECT_TRUE(send("POST", "/api/gs", {{"AdTypeId", "0"}}, {{"Accept-Encoding", "gzip"}}).gzip);
    // Small replies such as this one stay plain even when the client accepts gzip.
    EXPECT_FALSE(send("POST", "/api/ETReward", {}, {{"Accept-Encoding", "gzip"}}).gzip);
}

TEST_F(ServiceRoutesTest, ReserveServesTheInitReplyForTheConfiguredAccount) {
    const auto reply = send("GET", "/stat/init/0/acc-7", {}, {{"Accept-Encoding", "gzip"}}, {});
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.gzip);
    // The gzip flag is set and yet the body parses as JSON, so the reply carries plain text and
    // compressing it is left to whoever sends it.
    EXPECT_EQ(json::parse(reply.body)["Q"].size(), 2u);
    // The account is part of the path here, so an unknown one is a 404 and not a 401. The segment
    // before it is checked too: "google" fails with the right account.
    EXPECT_EQ(send("GET", "/stat/init/1/other", {}, {}, {}).status, 404);
    EXPECT_EQ(send("GET", "/stat/init/google/acc-7", {}, {}, {}).status, 404);
    EXPECT_EQ(send("POST", "/stat/init/0/acc-7", {}, {}, {}).status, 405);
}

TEST_F(ServiceRoutesTest, RewardAndRateReplies) {
    // S starts at 0 in the scenario and rises by one per call, so the two rewards give 1 and then
    // 2.
    EXPECT_EQ(json::parse(send("POST", "/api/ETReward").body), json::parse(R"({"I":false,"D":2,"S":1,"N":0})"));
    EXPECT_EQ(json::parse(send("POST", "/api/ETReward").body)["S"], 2);
    EXPECT_EQ(json::parse(send("POST", "/api/ETRateApp").body), json::parse(R"({"N":1,"Q":5,"R":0})"));
}

TEST_F(ServiceRoutesTest, EventsCollectorCountsAcceptedEvents) {
    struct Case {
        TextPairs form;
        int status;
        int result;
    };
    // A form without D counts as no events and is accepted. Text that does not parse is a 400 with
    // a Result of 0, even though its first fields look like an event.
    const std::vector<Case> cases = {
        {{{"D", R"([{"U0":"a","T":1},{"U0":"b","T":2},{"U0":"c","T":3}])"}}, 200, 3},
        {{{"D", "[]"}}, 200, 0},
        {{{"D", R"([{"U0":"a"},7,"x"])"}}, 200, 1},   // only objects are events
        {{}, 200, 0},
        {{{"D", R"([{"U0":"a"broken"}])"}}, 400, 0},
    };
    for (const auto& c : cases) {
        const auto reply = send("POST", "/api/events", c.form, {}, {});
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(json::parse(reply.body)["Result"], c.result);
    }
}

TEST_F(ServiceRoutesTest, OnlyTheDocumentedPathsAnswer) {
    // Credentials and form are valid throughout, so a 404 can come only from the path. Extra
    // segments, a prefix or a trailing slash are enough to miss.
    for (const char* path : {"/ev01/api/events", "/ev02/api/events", "/a/b/api/events", "/api/events/", "/api/events/x",
                             "/api/init/", "/api/init/x", "/x/api/init", "/report/x", "/api/ETShow2", "/stat/init/0",
                             "/stat/init/0/acc-7/x", "/ads/racer", "/click", "/", ""})
        EXPECT_EQ(send("POST", path, {{"D", "[{}]"}}).status, 404) << path;
}

TEST_F(ServiceRoutesTest, OwnAdImagesAndClickRedirect) {
    const auto icon = send("GET", "/ads/racer/icon.png", {}, {}, {});
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.contentType, "image/png");
    EXPECT_EQ(icon.body, "\x89PNG racer icon");
    // A known game without that image, a name without its extension, a name outside the set, paths
    // with ".." and an unknown game all end in the same 404.
    for (const char* missing : {"/ads/puzzle/banner.png", "/ads/racer/icon", "/ads/racer/other.png", "/ads/../icon.png",
                                "/ads/racer/../../games.json", "/ads/nope/icon.png"})
        EXPECT_EQ(send("GET", missing, {}, {}, {}).status, 404) << missing;

    const auto click = send("GET", "/click/racer", {}, {}, {});
    EXPECT_EQ(click.status, 302);
    // The location is the scenario's store_link followed by the store_id that games.json gives for
    // the slug.
    EXPECT_EQ(click.location, "https://store.example/app?id=com.example.racer");
    EXPECT_EQ(send("GET", "/click/unknown", {}, {}, {}).status, 404);
    EXPECT_EQ(send("GET", "/nothing/here", {}, {}, {}).status, 404);
}

} // namespace
} // namespace devserver
