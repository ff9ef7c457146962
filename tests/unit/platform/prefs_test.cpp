/*
 * Checks the two preference stores: the rules they share, run once for each store type, and what
 * the SQLite one leaves on disk. The disk tests write through one SqlitePrefs object and read back
 * through another opened on the same file, so the values they see must come from the file and not
 * from memory. The last test kills a forked writer at random moments and compares the file with
 * the counts the writer reported over a pipe. Files live in a TempFolder, declared ahead of the
 * stores so that it is removed after they are destroyed.
 */
#include "engine/core/log.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/sqlite_prefs.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

using namespace eng;

namespace {

// Both stores follow the same rules for kinds, defaults and deletion.
template <class Store> class PrefsRules : public ::testing::Test {};
using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
TYPED_TEST_SUITE(PrefsRules, Stores);

// The constexpr test drops the branch that does not fit Store, so a store without a path
// constructor still compiles.
template <class Store> Store makeStore(const TempFolder& folder) {
    if constexpr (std::is_same_v<Store, SqlitePrefs>) return Store(folder / "prefs.sqlite");
    else return Store();
}

} // namespace

TYPED_TEST(PrefsRules, ValuesKindsDefaultsAndDeletion) {
    TempFolder folder;
    TypeParam prefs = makeStore<TypeParam>(folder);
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    EXPECT_EQ(prefs.getString("missing", "dflt"), "dflt");
    EXPECT_FALSE(prefs.hasKey("missing"));

    prefs.setInt("n", 5);
    prefs.setFloat("f", 0.25f);
    prefs.setString("s", "text");
    EXPECT_EQ(prefs.getInt("n"), 5);
    EXPECT_FLOAT_EQ(prefs.getFloat("f"), 0.25f);
    EXPECT_EQ(prefs.getString("s"), "text");
    // A key read as another kind gives the default.
    EXPECT_EQ(prefs.getInt("s", -1), -1);
    // Number kinds are not converted into each other: the int 5 stored under "n" does not come
    // back as 5.0.
    EXPECT_FLOAT_EQ(prefs.getFloat("n", 9.0f), 9.0f);
    EXPECT_EQ(prefs.getString("n", "x"), "x");
    // Writing another kind replaces the value.
    prefs.setString("n", "now text");
    EXPECT_EQ(prefs.getString("n"), "now text");
    EXPECT_EQ(prefs.getInt("n", 3), 3);

    prefs.deleteKey("f");
    EXPECT_FALSE(prefs.hasKey("f"));
    EXPECT_TRUE(prefs.hasKey("s"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("s"));
    EXPECT_TRUE(prefs.save());
}

TEST(SqlitePrefs, SavedValuesSurviveARestartAndUnsavedOnesAreLost) {
    TempFolder folder;
    // Neither "sub" nor "sub/dir" exists yet, so the store has to create them.
    auto file = folder / "sub/dir/prefs.sqlite";
    {
        SqlitePrefs prefs(file);
        prefs.setInt("prevPlayCarID", 4);
        prefs.setFloat("volume", 0.75f);
        // The explicit length 11 keeps the embedded NUL; without it the string would end after
        // "id".
        prefs.setString("mk_clientID", std::string("id\0with nul", 11));
        prefs.setString("gone", "soon");
        ASSERT_TRUE(prefs.save());
        prefs.deleteKey("gone");
        prefs.setInt("prevPlayCarID", 9);      // changed after the save
        prefs.setString("unsaved", "value");   // never saved
    }
    // The first store was destroyed without a second save, so the file must still hold the state
    // of its one save, including the key deleted afterwards.
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("prevPlayCarID"), 4);
    EXPECT_FLOAT_EQ(reopened.getFloat("volume"), 0.75f);
    EXPECT_EQ(reopened.getString("mk_clientID"), std::string("id\0with nul", 11));
    EXPECT_EQ(reopened.getString("gone"), "soon");
    EXPECT_FALSE(reopened.hasKey("unsaved"));

    reopened.deleteKey("gone");
    reopened.setInt("prevPlayCarID", 9);
    ASSERT_TRUE(reopened.save());
    SqlitePrefs third(file);
    EXPECT_FALSE(third.hasKey("gone"));
    EXPECT_EQ(third.getInt("prevPlayCarID"), 9);
}

TEST(SqlitePrefs, DefaultFileLivesInTheDataFolder) {
    TempFolder folder;
    setenv("CARWASH_DATA_DIR", folder.path().c_str(), 1);
    {
        SqlitePrefs prefs;
        EXPECT_EQ(prefs.file(), folder / "prefs.sqlite");
        prefs.setInt("k", 1);
        ASSERT_TRUE(prefs.save());
    }
    unsetenv("CARWASH_DATA_DIR");
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
}

TEST(SqlitePrefs, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder folder;
    auto file = folder.write("prefs.sqlite", std::string(4096, 'x'));
    LogCapture log;
    SqlitePrefs prefs(file);
    EXPECT_TRUE(prefs.isOpen());
    EXPECT_TRUE(log.contains("moved to"));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite.corrupt"));
    prefs.setInt("k", 2);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(SqlitePrefs(file).getInt("k"), 2);
}

TEST(Prefs, CurrentIsTheInstalledStoreOrABuiltInOne) {
    MemoryPrefs mine;
    Prefs::setCurrent(&mine);
    Prefs::current().setInt("a", 1);
    EXPECT_EQ(mine.getInt("a"), 1);
    // The installed store is a local object, so it is taken out again before it goes out of scope.
    Prefs::setCurrent(nullptr);
    EXPECT_NE(&Prefs::current(), &mine);
    EXPECT_FALSE(Prefs::current().hasKey("a"));
}

namespace {

// The child: count up from what the file holds, saving each step, and report
// every completed save through the pipe. Runs until killed.
[[noreturn]] void writeForever(const std::filesystem::path& file, int reportFd) {
    SqlitePrefs prefs(file);
    int counter = prefs.getInt("counter", 0);
    for (;;) {
        ++counter;
        prefs.setInt("counter", counter);
        // The padding runs from 0 to 980 bytes, so the stored text changes size from save to save.
        prefs.setString("text", "value-" + std::to_string(counter) + std::string(static_cast<std::size_t>(counter % 50) * 20, 'p'));
        prefs.setFloat("half", static_cast<float>(counter) / 2);
        prefs.setInt("key" + std::to_string(counter % 30), counter);
        // Saving comes before reporting, so a reported count is known to have been saved. _exit
        // skips the exit handlers and stdio buffers the child inherited from the test process.
        if (!prefs.save()) _exit(3);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

} // namespace

TEST(SqlitePrefs, KilledWriterLeavesTheLastSavedValues) {
    TempFolder folder;
    auto file = folder / "prefs.sqlite";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> waitMicros(0, 30000);
    int lastReported = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(file, fds[1]);
        }
        // The parent must drop its copy of the write end, or the read loop below would block after
        // the child's death instead of seeing end of file.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
        close(fds[0]);

        LogCapture log;
        SqlitePrefs reopened(file);
        ASSERT_TRUE(reopened.isOpen());
        EXPECT_TRUE(log.at(LogLevel::Error).empty()) << "round " << round;
        // Killed between save and write, a child may leave 41 in the file with 40 reported; killed
        // before its first save, it leaves the previous round's value.
        int counter = reopened.getInt("counter", 0);
        // The writer may have finished one more save than it managed to report.
        ASSERT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "round " << round << ": file holds " << counter << ", last reported " << lastReported;
        if (counter > 0) {
            // The four values were set before one save, so they must agree: for 41, the text
            // starts with "value-41", half is 20.5 and key11 is 41.
            EXPECT_TRUE(reopened.getString("text").starts_with("value-" + std::to_string(counter)));
            EXPECT_FLOAT_EQ(reopened.getFloat("half"), static_cast<float>(counter) / 2);
            EXPECT_EQ(reopened.getInt("key" + std::to_string(counter % 30)), counter);
        }
        // The next child counts on from the file, so a save that went unreported has to be taken
        // over here.
        lastReported = counter;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.corrupt"));
    EXPECT_GT(lastReported, 0);
}
