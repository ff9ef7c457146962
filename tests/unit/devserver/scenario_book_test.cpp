/*
 * Covers how a scenario file turns into the JSON replies a client receives. ScenarioBook loads and
 * checks the text, then builds replies by picking queues for the requested ad types, putting in
 * the server's base address and expanding the own-ads marker from an OwnAdCatalog. The fixture
 * loads one scenario and writes a small asset folder, and each test parses the reply and inspects
 * it. The book also carries state: rewards counted in it show up in later replies.
 */
#include "tools/devserver/own_ad_catalog.h"
#include "tools/devserver/scenario_book.h"

#include "tests/unit/devserver/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {
using nlohmann::json;
using testing::TempDir;

// "{base}" and "@own_ads" are placeholders replaced when a reply is built. The first queue has one
// rule with the marker and one without, so both paths are seen side by side.
const char* kScenario = R"({
  "init": {
    "E": "",
    "G": {"SessionPeriod": 20, "P": "{base}/ads", "RD": "{base}/click", "V": ""},
    "R": {"I": false, "D": 3, "S": 1, "N": 0},
    "A": {"N": 2, "Q": 7, "R": 4},
    "Q": [
      {"A": 0, "R": [{"U": 1, "A": 0, "L": 1, "V": 0, "S": 20, "P": 2, "B": "@own_ads"},
                     {"U": 2, "A": 3, "L": -1, "V": 0, "S": 30, "P": 0}]},
      {"A": 1, "R": [{"U": 3, "A": 0, "L": 1, "V": 0, "S": 0, "P": 2, "B": "@own_ads"}]},
      {"A": 2, "R": [{"U": 4, "A": 3, "L": -1, "V": 0, "S": 0, "P": 0}]}
    ]
  },
  "scenario_get": {"Q": [{"A": 1, "R": [{"U": 9, "A": 4, "L": 2, "V": 1, "S": 0, "P": 1}]}]}
})";

// Keeps the order of the reply, so comparing with a list checks the order of the queues as well as
// the choice.
std::vector<int> queueTypes(const json& reply) {
    std::vector<int> out;
    for (const auto& q : reply["Q"]) out.push_back(q["A"].get<int>());
    return out;
}

class ScenarioBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on an empty
        // book.
        ASSERT_TRUE(book.load(kScenario, error)) << error;
        testing::writeOwnAds(assets);
    }
    json init(const QueueSelection& which) const {
        return json::parse(book.initReply("http://127.0.0.1:9", ads, which));
    }
    ScenarioBook book;
    TempDir assets;
    // Must stay below assets, whose path it takes. It is built while the folder is still empty and
    // SetUp writes the files later, so these tests need a catalog that reads the folder after
    // construction.
    OwnAdCatalog ads{assets.str()};
};

TEST_F(ScenarioBookTest, InitReplySelectsQueuesByTypeOrTypeList) {
    struct Case {
        QueueSelection which;
        std::vector<int> types;
    };
    const std::vector<Case> cases = {
        {{std::nullopt, ""}, {0, 1, 2}},   // reserve: everything
        {{-2, "0,1,2"}, {0, 1, 2}},        // start-up with all types used
        {{-2, "0,2"}, {0, 2}},
        {{-2, ""}, {0, 1, 2}},             // no list: the SDK takes what it uses
        {{1, ""}, {1}},                    // one type asked for
        {{4, ""}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(queueTypes(init(c.which)), c.types) << c.which.adTypeList;
}

TEST_F(ScenarioBookTest, InitReplyCarriesSettingsWithTheServersOwnBase) {
    const auto reply = init({});
    EXPECT_EQ(reply["E"], "");
    EXPECT_EQ(reply["G"]["SessionPeriod"], 20);
    EXPECT_EQ(reply["G"]["P"], "http://127.0.0.1:9/ads");
    EXPECT_EQ(reply["G"]["RD"], "http://127.0.0.1:9/click");
    EXPECT_EQ(reply["R"], json::parse(R"({"I":false,"D":3,"S":1,"N":0})"));
    EXPECT_EQ(reply["A"], json::parse(R"({"N":2,"Q":7,"R":4})"));
}

TEST_F(ScenarioBookTest, OwnAdsBecomeOneBlockPerGameWithImages) {
    const auto reply = init({});
    const auto& bannerBlocks = reply["Q"][0]["R"][0]["B"];
    const auto& interBlocks = reply["Q"][1]["R"][0]["B"];
    // "ghost" has no images and the bad slug is never listed.
    ASSERT_EQ(bannerBlocks.size(), 2u);
    ASSERT_EQ(interBlocks.size(), 2u);
    // Banners use the wide banner as a single screen where there is one.
    EXPECT_EQ(bannerBlocks[0], json::parse(R"({"Y":"racer","C":"/racer","S":"/racer/banner.png","I":"","V":"",
                                               "T":"Racer","D":"Fast cars"})"));
    // "puzzle" has no banner image, so its banner block falls back to the icon and screenshot.
    EXPECT_EQ(bannerBlocks[1]["I"], "/puzzle/icon.png");
    EXPECT_EQ(bannerBlocks[1]["S"], "/puzzle/screenshot.png");
    // "racer" does have a banner, yet this block takes the icon and screenshot: the image choice
    // depends on the queue's ad type.
    EXPECT_EQ(interBlocks[0]["I"], "/racer/icon.png");
    EXPECT_EQ(interBlocks[0]["S"], "/racer/screenshot.png");
    // Rules without the marker are left as written.
    EXPECT_FALSE(reply["Q"][0]["R"][1].contains("B"));
}

TEST_F(ScenarioBookTest, MissingAssetFolderGivesNoOwnAds) {
    OwnAdCatalog none{assets.str() + "/does-not-exist"};
    const auto reply = json::parse(book.initReply("http://h", none, {}));
    // The marker becomes an empty list instead of reaching the client as the text "@own_ads".
    EXPECT_EQ(reply["Q"][0]["R"][0]["B"], json::array());
}

TEST_F(ScenarioBookTest, ScenarioFetchUsesItsOwnQueuesWhenGiven) {
    const auto reply = json::parse(book.scenarioReply("http://h", ads, {1, ""}));
    ASSERT_EQ(reply["Q"].size(), 1u);
    // The init part has 3 in this place for the same ad type, so 9 shows that the reply came from
    // scenario_get.
    EXPECT_EQ(reply["Q"][0]["R"][0]["U"], 9);
    // Type 0 exists in the init queues only. The empty result shows there is no falling back to
    // them.
    EXPECT_TRUE(json::parse(book.scenarioReply("http://h", ads, {0, ""}))["Q"].empty());
}

TEST_F(ScenarioBookTest, RewardsReceivedAreCountedInTheRewardData) {
    book.countReward();
    book.countReward();
    // The scenario starts S at 1 and two rewards were counted, which gives 3. The init reply below
    // draws on the same counter.
    EXPECT_EQ(json::parse(book.rewardReply()), json::parse(R"({"I":false,"D":3,"S":3,"N":0})"));
    EXPECT_EQ(init({})["R"]["S"], 3);
    EXPECT_EQ(json::parse(book.rateReply()), json::parse(R"({"N":2,"Q":7,"R":4})"));
}

TEST_F(ScenarioBookTest, InvalidScenarioIsRejectedAndTheOldOneKept) {
    // Besides wrong types, this covers a missing init, a queue without its type, a scenario_get
    // without queues and an auth that has an id but no token.
    for (const char* bad : {"", "[]", "{}", R"({"init":[]})", R"({"init":{"Q":{}}})", R"({"init":{"Q":[{"R":[]}]}})",
                            R"({"init":{"G":5}})", R"({"init":{},"scenario_get":{}})", R"({"init":{},"auth":{"id":"a"}})",
                            R"({"init":{},"store_link":1})"}) {
        std::string error;
        EXPECT_FALSE(book.load(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // A load replaces the scenario as a whole or not at all, so after all these failures the value
    // from SetUp is still served.
    EXPECT_EQ(init({})["G"]["SessionPeriod"], 20);
    std::string error;
    EXPECT_FALSE(book.loadFile(assets.str() + "/none.json", error));
    EXPECT_NE(error.find("none.json"), std::string::npos);
}

TEST(ScenarioBookDefaultFile, ShipsAllThreeAdTypes) {
    const char* source = std::getenv("CARWASH_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "CARWASH_SOURCE_DIR is not set";
    ScenarioBook book;
    std::string error;
    ASSERT_TRUE(book.loadFile(std::string(source) + "/tools/devserver/data/scenario.json", error)) << error;
    // A folder that does not exist keeps the result dependent on the shipped scenario alone.
    OwnAdCatalog ads{"/nonexistent"};
    const auto reply = json::parse(book.initReply("http://127.0.0.1:1", ads, {-2, "0,1,2"}));
    EXPECT_EQ(queueTypes(reply), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reply["G"]["P"], "http://127.0.0.1:1/ads");
    EXPECT_FALSE(book.auth());
}

} // namespace
} // namespace devserver
