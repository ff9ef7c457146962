/*
 * Exercises how injected faults get from text to a decision about a request. Faults arrive as a
 * command-line argument or as JSON, and both parsers return a value that tests false on failure
 * and explain themselves through the error string. FaultTable then matches request paths against
 * the parsed faults in the order they were added and uses up their counts. The last test covers
 * the command-line options, which carry already parsed faults along with the port, folders and
 * time limit.
 */
#include "tools/devserver/devserver_options.h"
#include "tools/devserver/fault_table.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

TEST(FaultArgument, ParsesEveryItem) {
    std::string error;
    const auto f = parseFaultArgument("/api/init=status:503,delay:250,count:2", error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->endpoint, "/api/init");
    EXPECT_EQ(f->status, 503);
    EXPECT_EQ(f->delayMs, 250);
    EXPECT_EQ(f->count, 2);
    EXPECT_FALSE(f->drop || f->badGzip || f->garbage);

    const auto g = parseFaultArgument("/api/ET*=drop,badgzip,garbage", error);
    ASSERT_TRUE(g) << error;
    EXPECT_TRUE(g->drop && g->badGzip && g->garbage);
    // With no count item the count stays -1, the open-ended case that does not run out in the
    // table.
    EXPECT_EQ(g->count, -1);
    EXPECT_EQ(g->describe(), "drop,badgzip,garbage");

    // The body value has a colon of its own, so the item has to be split at its first colon for
    // the JSON to survive whole.
    const auto b = parseFaultArgument("/ev0*=body:{\"Result\":2}", error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->body, std::optional<std::string>(R"({"Result":2})"));
}

TEST(FaultArgument, RejectsMalformedText) {
    // 99 and 600 sit just outside the accepted statuses. The trailing comma leaves an empty item,
    // and count:3 alone is refused because it names no effect to repeat.
    for (const char* text : {"/api/init", "/api/init=", "api/init=drop", "/api/init=status:abc", "/api/init=status:99",
                             "/api/init=status:600", "/api/init=delay:-5", "/api/init=count:0", "/api/init=drop:1",
                             "/api/init=explode", "/api/init=body", "/api/init=status:500,", "/api/init=count:3"}) {
        std::string error;
        EXPECT_FALSE(parseFaultArgument(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(FaultJson, ParsesObjectsAndArraysAndRejectsBadFields) {
    std::string error;
    const auto one = parseFaultJson(R"({"endpoint":"/api/gs","garbage":true,"count":1})", error);
    ASSERT_TRUE(one) << error;
    ASSERT_EQ(one->size(), 1u);
    // A bare object comes back as a list of one, so callers handle both JSON forms alike.
    EXPECT_TRUE((*one)[0].garbage);
    const auto two = parseFaultJson(R"([{"endpoint":"*","delay":10},{"endpoint":"/report","status":500}])", error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->size(), 2u);
    const auto body = parseFaultJson(R"({"endpoint":"/ev0*","body":"{\"Result\":1,\"x\":2}"})", error);
    ASSERT_TRUE(body) << error;
    EXPECT_EQ((*body)[0].body, std::optional<std::string>(R"({"Result":1,"x":2})"));
    // The last text has one good fault and one empty object: a single bad element refuses the
    // whole array.
    for (const char* bad : {"", "[1]", R"({"endpoint":"/x","body":5})", R"({"status":500})", R"({"endpoint":"/x","status":"500"})",
                            R"({"endpoint":"/x","drop":1})", R"({"endpoint":"/x"})", R"([{"endpoint":"/x","drop":true},{}])"})
        EXPECT_FALSE(parseFaultJson(bad, error)) << bad;
}

TEST(FaultTable, FirstMatchAppliesAndCountsRunOut) {
    FaultTable table;
    std::string error;
    // Order matters here. Added the other way round, the prefix fault would match "/api/init"
    // first and the counted one would not be reached.
    table.add(*parseFaultArgument("/api/init=status:500,count:2", error));
    table.add(*parseFaultArgument("/api/*=drop", error));

    EXPECT_EQ(table.take("/api/init")->status, 500);
    EXPECT_EQ(table.take("/api/init")->status, 500);
    // The counted fault is used up; the open-ended prefix fault takes over.
    const auto next = table.take("/api/init");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->drop);
    EXPECT_TRUE(table.take("/api/gs"));
    EXPECT_FALSE(table.take("/report"));
    EXPECT_FALSE(table.take("/api"));   // the prefix is "/api/"

    table.clear("/api/init");           // only exact pattern text is cleared
    EXPECT_TRUE(table.take("/api/gs"));
    table.clear();
    EXPECT_FALSE(table.take("/api/gs"));
}

TEST(DevServerOptions, ReadsTheCommandLine) {
    std::string error;
    const auto o = parseDevServerOptions({"--port", "0", "--quiet", "--scenario", "s.json", "--assets", "a", "--fault",
                                          "/api/init=status:500", "--fault", "/api/gs=drop", "--max-seconds", "30",
                                          "--exit-on-stdin-eof"},
                                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->quiet && o->exitOnStdinEof);
    EXPECT_EQ(o->scenarioFile, "s.json");
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->faults.size(), 2u);
    EXPECT_EQ(o->maxSeconds, 30);

    // Covers a missing value, a port above 65535, a port that is no number, a negative time, a
    // malformed fault and an unknown option.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--port"}, {"--port", "70000"}, {"--port", "x"}, {"--max-seconds", "-1"}, {"--fault", "nope"}, {"--verbose"}})
        EXPECT_FALSE(parseDevServerOptions(bad, error)) << bad[0];
}

} // namespace
} // namespace devserver
