// Text from outside, checked before it is used: log lines stay one printable line, and
// JSON is measured for nesting before anything walks it.
#include "engine/core/json_depth.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutsideText, LogLinesShowControlBytesAndStayOneLine) {
    EXPECT_EQ(eng::Log::printable("plain \xc3\xa9 text"), "plain \xc3\xa9 text");
    EXPECT_EQ(eng::Log::printable(std::string("a\x1b[2Jb\0" "c\x7f", 9)), "a\\x1b[2Jb\\x00c\\x7f");
    EXPECT_EQ(eng::Log::printable("first\nsecond\r"), "first; second\\x0d");
    eng::LogCapture log;
    eng::Log::error("bad name '", std::string("x\x1b]0;title\x07"), "'");
    EXPECT_TRUE(log.contains("bad name 'x\\x1b]0;title\\x07'"));
}

TEST(OutsideText, JsonNestingIsCountedOutsideStrings) {
    struct Case {
        std::string text;
        size_t limit;
        bool within;
    };
    const Case cases[] = {
        {R"({"a":[1,{"b":[]}]})", 4, true},
        {R"({"a":[1,{"b":[]}]})", 3, false},
        {R"({"a":"[[[[[[[[[[", "b":"\"[[[["})", 1, true},     // brackets inside strings
        {std::string(100, '[') + std::string(100, ']'), 64, false},
        {std::string(64, '[') + std::string(64, ']'), 64, true},
        {"]]]]{}", 1, true},                                    // stray closers do not go negative
        {"", 1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::jsonNestingWithin(c.text, c.limit), c.within) << c.text;
}

} // namespace
