/*
 * Feeds short text scripts to ScriptedInputSource and compares the events it sends with expected
 * strings. run polls once per frame and describe turns each event into a word, so the result of a
 * whole script reads as one line of a table. One table holds scripts that load, the other holds
 * refused ones with their messages, and the last test covers a changing screen size and loading
 * from files. A poll moves the source on by one frame, so a second run on the same source goes on
 * where the first stopped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/backends/headless/scripted_input.h"

namespace eng::test {
namespace {

// Finger kinds break out of the switch to get their position appended, so finger 2 going down at
// (10, 20) reads "down2@10,20". The others return at once and show no position. The stream prints
// 600.0 as "600", and the expected strings count on that.
std::string describe(const InputEvent& e) {
    std::ostringstream out;
    switch (e.kind) {
    case InputEvent::Kind::FingerDown: out << "down" << e.fingerId; break;
    case InputEvent::Kind::FingerMove: out << "move" << e.fingerId; break;
    case InputEvent::Kind::FingerUp: out << "up" << e.fingerId; break;
    case InputEvent::Kind::FingerCancel: out << "cancel" << e.fingerId; break;
    case InputEvent::Kind::Focus: return e.state ? "focus1" : "focus0";
    case InputEvent::Kind::Pause: return e.state ? "pause1" : "pause0";
    case InputEvent::Kind::Back: return "back";
    case InputEvent::Kind::Quit: return "quit";
    }
    out << '@' << e.position.x << ',' << e.position.y;
    return out.str();
}

// Each frame's events joined by spaces ("-" for none), frames joined by " | ".
std::string run(ScriptedInputSource& source, int frames) {
    std::string all;
    for (int f = 0; f < frames; ++f) {
        // A new list for each frame, so that one frame's events are not shown again in the next.
        std::vector<InputEvent> events;
        source.poll(events);
        if (f) all += " | ";
        if (events.empty()) all += "-";
        for (std::size_t i = 0; i < events.size(); ++i) all += (i ? " " : "") + describe(events[i]);
    }
    return all;
}

TEST(ScriptedInput, GoodLines) {
    struct Case {
        const char* script;
        int frames;
        const char* events;
    };
    // The screen is 800 x 600, so the tap at 50% 25% lands on 400,150; its finger goes down in
    // frame 1 and up in frame 4. The drag over 3 frames moves by a third of the way each time,
    // (10, 20), (20, 40), (30, 60), and lifts one frame after the last move.
    const Case cases[] = {
        {"0 down 2 10 20\n1 move 2 11 21\n2 up 2 12 22", 3, "down2@10,20 | move2@11,21 | up2@12,22"},
        {"1 tap 50% 25%", 5, "- | down0@400,150 | - | - | up0@400,150"},
        {"0 drag 1 0 0 30 60 3", 5, "down1@0,0 | move1@10,20 | move1@20,40 | move1@30,60 | up1@30,60"},
        {"0 focus 0\n0 pause 1\n0 back\n1 pause 0\n1 focus 1\n1 quit", 2,
         "focus0 pause1 back | pause0 focus1 quit"},
        // Comments, blank lines, tabs, CRLF, numbers with fractions and signs, lines out of frame order.
        {"# a demo\n\n2 up 0 -1.5 2e1 # lift\r\n\t0\tdown 0 0.5 100%\r\n", 3, "down0@0.5,600 | - | up0@-1.5,20"},
        {"", 1, "-"},
    };
    for (const Case& c : cases) {
        // A new source for each case, so its frames count from 0 and nothing is left from the
        // script before.
        ScriptedInputSource source({800, 600});
        ASSERT_TRUE(source.load(c.script)) << c.script << ": " << source.error();
        EXPECT_EQ(run(source, c.frames), c.events) << c.script;
        // Checked only after run, when the case's frames have been polled and no line may still be
        // waiting.
        EXPECT_TRUE(source.finished()) << c.script;
    }
}

TEST(ScriptedInput, BadLinesNameTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"0 jump 1 2", "line 1: unknown event kind 'jump'"},
        {"0 down 0 1 2\n\n# ok\nx tap 1 2", "line 4: frame must be a whole number"},
        {"-1 back", "line 1: frame must be"},
        {"99999999999999999999 back", "line 1: frame must be"},
        {"5", "line 1: missing event kind"},
        {"0 down 0 1", "line 1: wrong number of arguments, expected 'down <finger> <x> <y>'"},
        {"0 tap 1 2 3", "line 1: wrong number of arguments"},
        {"0 back now", "line 1: wrong number of arguments"},
        {"0 down -1 1 2", "line 1: finger must be"},
        {"0 down 1.5 1 2", "line 1: finger must be"},
        {"0 move 0 abc 2", "line 1: bad coordinate 'abc'"},
        {"0 move 0 1 %", "line 1: bad coordinate '%'"},
        {"0 move 0 1 2%%", "line 1: bad coordinate '2%%'"},
        {"0 move 0 nan 2", "line 1: bad coordinate 'nan'"},
        {"0 move 0 1e99 2", "line 1: bad coordinate"},
        {"0 drag 0 1 2 3 4 0", "line 1: drag frames must be"},
        {"0 drag 0 1 2 3 4 99999999", "line 1: drag frames must be"},
        {"0 focus yes", "line 1: expected 0 or 1, got 'yes'"},
        {"0 pause 2", "line 1: expected 0 or 1"},
    };
    for (const Case& c : cases) {
        ScriptedInputSource source({800, 600});
        EXPECT_FALSE(source.load(c.script)) << c.script;
        EXPECT_NE(source.error().find(c.error), std::string::npos) << c.script << " -> " << source.error();
        EXPECT_EQ(run(source, 2), "- | -") << "a bad script sends nothing: " << c.script;
    }
    // A very long bad word is cut short in the message.
    ScriptedInputSource source;
    EXPECT_FALSE(source.load("0 " + std::string(5000, 'z')));
    EXPECT_LT(source.error().size(), 120u);
}

TEST(ScriptedInput, PercentResolvesAgainstTheScreenWhenSentAndFilesLoad) {
    ScriptedInputSource source({100, 100});
    // Both lines name the same 50% 50%, but the size changes between their frames. The first gives
    // half of 100 x 100, the second half of 200 x 400, so percentages must be kept as such until
    // their frame is sent.
    ASSERT_TRUE(source.load("0 down 0 50% 50%\n1 up 0 50% 50%"));
    EXPECT_EQ(run(source, 1), "down0@50,50");
    source.setScreenSize({200, 400});
    EXPECT_EQ(run(source, 1), "up0@100,200");
    // Two polls so far, one in each run, so the next frame is number 2.
    EXPECT_EQ(source.frame(), 2);

    // The caller names the file; the reason alone comes back.
    const std::pair<std::string, std::string> refused[] = {
        {"/nonexistent/input.txt", "cannot be read"},
        {::testing::TempDir(), "is a folder"},
        {"/dev/zero", "is not a regular file"},
    };
    // Reading /dev/zero never comes to an end, so it has to be refused by its file type and not by
    // what it holds.
    for (const auto& [file, reason] : refused) {
        EXPECT_FALSE(source.loadFile(file)) << file;
        EXPECT_TRUE(source.error().starts_with(reason)) << file << ": " << source.error();
    }
    const std::string path = ::testing::TempDir() + "scripted_input_test.txt";
    {
        // The inner scope closes the stream, which writes the text out before loadFile opens the
        // same path.
        std::ofstream out(path);
        out << "0 back\n1 down 0 1\n";
    }
    EXPECT_FALSE(source.loadFile(path));
    EXPECT_TRUE(source.error().starts_with("line 2:")) << source.error();
    {
        std::ofstream out(path);
        out << "0 back\n";
    }
    // The same source loads again after its failures. A good load starts over: the line for frame
    // 0 is sent by the next poll, although this source had already reached frame 2.
    EXPECT_TRUE(source.loadFile(path));
    EXPECT_EQ(run(source, 1), "back");
    std::remove(path.c_str());
}

} // namespace
} // namespace eng::test
