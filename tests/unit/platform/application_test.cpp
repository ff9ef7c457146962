/*
 * Checks which URLs Application agrees to open, how it hands them to a launcher program, and how
 * it tells listeners about focus and pause. Each openUrl call here, refused or not, leaves an
 * entry in openedUrls with the URL, whether it was allowed and whether a launcher was started, and
 * the tests read the outcome there. Where a real launcher is needed, a small shell script written
 * by the test takes its place. It runs as a process of its own, so the test waits for the file the
 * script leaves behind.
 */
#include "engine/platform/application.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace eng;

TEST(Application, OnlyWebAndStoreSchemesAreOpened) {
    // The scheme is matched without regard to case, and it is not enough alone: "https:" and
    // "market:" are refused for having nothing after the colon, and a web address also needs a
    // host. A line break anywhere refuses an otherwise good address.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example.carwash", true},
        {"market://search?q=pub:Maker", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"amzn://apps/android?p=com.example", true},
        {"appmarket://details?id=com.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"data:text/html,hi", false},
        {"", false},
        {"example.com", false},
        {"https:", false},
        {"https:///path-without-host", false},
        {"https://example.com/\nsecond line", false},
        {"market:", false},
    };
    Application app;
    // With test mode on, openUrl still judges and records each URL but starts no program, so its
    // result is the verdict alone.
    app.setTestMode(true);
    for (const auto& c : cases) {
        EXPECT_EQ(Application::isAllowedUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(app.openUrl(c.url), c.allowed) << c.url;
    }
    // Refused URLs are recorded too and in the order of the calls, so entry i belongs to case i.
    ASSERT_EQ(app.openedUrls().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(app.openedUrls()[i].url, cases[i].url);
        EXPECT_EQ(app.openedUrls()[i].allowed, cases[i].allowed);
        EXPECT_FALSE(app.openedUrls()[i].launched); // test mode launches nothing
    }
}

TEST(Application, TheUrlReachesTheLauncherAsOneLiteralArgument) {
    TempFolder folder;
    auto received = folder / "received.txt";
    // The script writes the number of its arguments and the first one, as "count|argument". It
    // writes to a ".part" file and then renames it, so the loop below cannot find a half-written
    // result.
    auto launcher = folder.write("launcher.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + received.string() +
                                                    ".part\" && mv \"" + received.string() + ".part\" \"" +
                                                    received.string() + "\"\n");
    // The script is started as a program, so its owner needs the right to execute it.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    // This file appears only if a shell takes the URL for a command: the $(...), the backquotes
    // and the > in it would each create it.
    auto pwned = folder / "pwned";
    std::string url = "https://example.com/a b?q=$(touch " + pwned.string() + ");`touch " + pwned.string() +
                      "`&x='1'|\"2\" > " + pwned.string();

    Application app;
    app.setLauncher(launcher.string());
    ASSERT_TRUE(app.openUrl(url));
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_TRUE(app.openedUrls()[0].launched);
    // Waits up to 1000 * 10 ms = 10 s, and stops as soon as the file is there.
    for (int i = 0; i < 1000 && !std::filesystem::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(received);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A count of 1 shows that the spaces and quotes did not split the URL into several arguments.
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(pwned));

    // A refused URL starts nothing.
    std::filesystem::remove(received);
    EXPECT_FALSE(app.openUrl("javascript:touch"));
    EXPECT_FALSE(app.openedUrls().back().launched);
}

TEST(Application, TheLauncherInheritsOnlyTheStandardDescriptors) {
    TempFolder folder;
    // A descriptor opened without close-on-exec, as a library might leave its socket or font file.
    const int open = ::open((folder / "open.txt").c_str(), O_CREAT | O_WRONLY, 0600);
    // Above 2 means that it is none of the standard descriptors, which the launcher may keep. A
    // failed open gives -1 and stops the test here too.
    ASSERT_GT(open, 2);
    auto received = folder / "received.txt";
    // The script looks in its own /proc entry for descriptor 2 and for the one opened above, and
    // writes each number it finds after a space. With only 2 open the text is " 2".
    auto launcher = folder.write("launcher.sh", "#!/bin/sh\nr=''\nfor n in 2 " + std::to_string(open) +
                                                    "; do [ -e /proc/$$/fd/$n ] && r=\"$r $n\"; done\nprintf '%s' \"$r\" > \"" +
                                                    received.string() + ".part\" && mv \"" + received.string() +
                                                    ".part\" \"" + received.string() + "\"\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    Application app;
    app.setLauncher(launcher.string());
    ASSERT_TRUE(app.openUrl("https://example.com/"));
    for (int i = 0; i < 1000 && !std::filesystem::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(received);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::close(open);
    EXPECT_EQ(got, " 2"); // stderr passes; the game's own descriptor does not
}

TEST(Application, MissingLauncherIsReportedNotLaunched) {
    Application app;
    app.setLauncher("/nonexistent/launcher");
    // The URL itself is fine, so allowed is true; the false result can only come from the program
    // that could not be started.
    EXPECT_FALSE(app.openUrl("https://example.com"));
    EXPECT_TRUE(app.openedUrls().back().allowed);
    EXPECT_FALSE(app.openedUrls().back().launched);
}

TEST(Application, FocusAndPauseListeners) {
    Application app;
    std::vector<std::string> events;
    // Declared before the listener is added, because the lambda needs an ID that is known only
    // once addPauseListener has returned. It is captured by reference and read when the listener
    // runs.
    Application::ListenerId selfRemoving = 0;
    app.addFocusListener([&](bool focus) { events.push_back(focus ? "focus" : "blur"); });
    selfRemoving = app.addPauseListener([&](bool paused) {
        events.push_back(paused ? "pause-once" : "resume-once");
        // A listener may remove itself while it is being called, and the one added after it must
        // still hear the same pause: "pause-once" is followed by "pause".
        app.removeListener(selfRemoving);
    });
    Application::ListenerId pause = app.addPauseListener([&](bool paused) { events.push_back(paused ? "pause" : "resume"); });

    app.notifyFocus(false);
    app.notifyPause(true);
    app.notifyPause(false);
    app.removeListener(pause);
    // No pause listener is left by now, so nothing is logged, yet paused() below is true: the
    // state is kept apart from the listeners.
    app.notifyPause(true);
    app.notifyFocus(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause-once", "pause", "resume", "focus"}));
    EXPECT_TRUE(app.hasFocus());
    EXPECT_TRUE(app.paused());

    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
}
