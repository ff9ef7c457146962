/*
 * Checks how CommandLine::parse turns a list of arguments into settings. A good list gives a
 * result in which options that were not named keep their defaults. A bad one gives an empty result
 * and puts a message into the caller's error string. The tables of cases compare only a fragment
 * of that message, so its wording can change around it.
 */
#include <gtest/gtest.h>

#include "engine/app/command_line.h"

using eng::CommandLine;

TEST(CommandLineParse, GoodAndBadArguments) {
    std::string error;
    auto ok = CommandLine::parse({"--headless", "--frames", "120", "--seed", "9", "--screenshot", "a.png"}, error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 120);
    EXPECT_EQ(ok->seed, 9u);
    EXPECT_TRUE(ok->seedGiven);
    EXPECT_EQ(ok->screenshot, "a.png");
    EXPECT_EQ(ok->width, 0); // the default size
    EXPECT_FALSE(ok->fullscreen);
    auto sized = CommandLine::parse({"--size", "800x1280", "--fullscreen"}, error);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 800);
    EXPECT_EQ(sized->height, 1280);
    EXPECT_TRUE(sized->fullscreen);
    EXPECT_FALSE(sized->seedGiven); // a window run then draws its own seed

    // A bad argument list with the part of the message that must name the problem.
    struct Bad {
        std::vector<std::string> args;
        const char* fragment;
    };
    // "10x10" has the right form and fails only on the range, while "800", "800x" and "800x1280x3"
    // fail on the form. The seed 99999999999 is all digits but does not fit in 32 bits, so it must
    // be refused and not wrapped.
    for (const Bad& b : {Bad{{"--frames"}, "needs a value"}, Bad{{"--frames", "-1"}, "whole number"},
                         Bad{{"--frames", "12x"}, "whole number"}, Bad{{"--seed", "99999999999"}, "--seed"},
                         Bad{{"--bogus"}, "unknown"}, Bad{{"--size", "800"}, "WIDTHxHEIGHT"},
                         Bad{{"--size", "800x"}, "WIDTHxHEIGHT"}, Bad{{"--size", "10x10"}, "64 to 16384"},
                         Bad{{"--size", "800x1280x3"}, "WIDTHxHEIGHT"}, Bad{{"--size"}, "needs a value"},
                         Bad{{"--renderer=opengl"}, "auto, gpu or software"}, Bad{{"--renderer"}, "needs a value"}}) {
        // The string is reused for all cases; a message left from the case before could satisfy
        // the search below.
        error.clear();
        EXPECT_FALSE(CommandLine::parse(b.args, error));
        EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
    }
}

TEST(CommandLineParse, RendererChoiceInBothForms) {
    struct Case {
        std::vector<std::string> args;
        eng::RendererChoice want;
    };
    // The option is accepted with an equals sign or as two separate arguments, and an empty list
    // means Auto.
    for (const Case& c : {Case{{}, eng::RendererChoice::Auto}, Case{{"--renderer=gpu"}, eng::RendererChoice::Gpu},
                          Case{{"--renderer", "software"}, eng::RendererChoice::Software},
                          Case{{"--renderer=auto"}, eng::RendererChoice::Auto}}) {
        std::string error;
        auto cl = CommandLine::parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->renderer, c.want);
        EXPECT_TRUE(cl->extra.empty()) << "the choice is not left for the game as a setting";
    }
}
