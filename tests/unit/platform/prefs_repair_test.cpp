// The settings file repairs itself: damage found at open or by a save, a table of another
// shape and a read-only file all keep the values that can be read.
#include "engine/core/log.h"
#include "engine/platform/sqlite_prefs.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace eng;

namespace {

// Runs SQL on the file directly, as another program (or a damaged disk) would leave it.
void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::string integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    sqlite3_stmt* statement = nullptr;
    std::string verdict = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

int indexRootPage(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    int page = 0;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return page;
}

// Overwrites one page of the file with bytes no b-tree page can hold.
void damagePage(const std::filesystem::path& file, int page) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    const std::string junk(4096, '\x5a');
    out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A closed store with enough keys to give the key index pages of its own.
std::filesystem::path savedStore(const TempFolder& folder, int keys) {
    auto file = folder / "prefs.sqlite";
    SqlitePrefs prefs(file);
    for (int i = 0; i < keys; ++i) prefs.setString("key-" + std::to_string(i), std::string(40, 'v') + std::to_string(i));
    prefs.setInt("coins", 42);
    EXPECT_TRUE(prefs.save());
    return file;
}

void expectValues(const SqlitePrefs& prefs, int keys) {
    EXPECT_EQ(prefs.getInt("coins"), 42);
    for (int i = 0; i < keys; ++i)
        ASSERT_EQ(prefs.getString("key-" + std::to_string(i)), std::string(40, 'v') + std::to_string(i)) << i;
}

} // namespace

TEST(SqlitePrefsRepair, ADamagedIndexFoundAtOpenIsSetAsideWithTheValuesKept) {
    TempFolder folder;
    const auto file = savedStore(folder, 400);
    const int page = indexRootPage(file);
    ASSERT_GT(page, 1);
    damagePage(file, page);
    ASSERT_NE(integrity(file), "ok");
    {
        LogCapture log;
        SqlitePrefs prefs(file);
        EXPECT_TRUE(log.contains("moved to"));
        ASSERT_TRUE(prefs.isOpen());
        expectValues(prefs, 400);
        prefs.setInt("coins", 43);
        EXPECT_TRUE(prefs.save());
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite.corrupt"));
    EXPECT_EQ(integrity(file), "ok");
    EXPECT_EQ(SqlitePrefs(file).getInt("coins"), 43);
}

TEST(SqlitePrefsRepair, ASaveThatFindsTheFileDamagedStartsAFreshOneWithTheValuesInMemory) {
    TempFolder folder;
    const auto file = savedStore(folder, 400);
    const int page = indexRootPage(file);
    SqlitePrefs prefs(file);
    ASSERT_TRUE(prefs.isOpen());
    damagePage(file, page);
    // A write by another connection makes the store read the file again rather than its cache.
    runSql(file, "PRAGMA user_version = 7");
    prefs.setInt("coins", 44);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(integrity(file), "ok");
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.getInt("coins"), 44);
    EXPECT_EQ(reopened.getString("key-399"), std::string(40, 'v') + "399");
}

TEST(SqlitePrefsRepair, ATableOfAnotherShapeIsRebuiltWithTheValuesItHolds) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"no kind column", "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('coins', 42), "
                           "('name', 'Ann'), ('volume', 0.5), (NULL, 1);"},
        {"extra column, no primary key", "CREATE TABLE prefs (key TEXT, kind INTEGER, value, note TEXT); "
                                         "INSERT INTO prefs VALUES ('coins', 0, 42, 'x'), ('name', 2, 'Ann', ''), "
                                         "('volume', 1, 0.5, '');"},
        {"nothing that can be read", "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const auto file = folder / "prefs.sqlite";
        runSql(file, c.sql);
        const bool readable = std::string(c.name) != "nothing that can be read";
        {
            SqlitePrefs prefs(file);
            ASSERT_TRUE(prefs.isOpen()) << c.name;
            EXPECT_EQ(prefs.getInt("coins", -1), readable ? 42 : -1) << c.name;
            EXPECT_EQ(prefs.getString("name"), readable ? "Ann" : "") << c.name;
            EXPECT_FLOAT_EQ(prefs.getFloat("volume"), readable ? 0.5f : 0.0f) << c.name;
            prefs.setInt("stars", 3);
            EXPECT_TRUE(prefs.save()) << c.name;
        }
        LogCapture log;
        SqlitePrefs reopened(file);
        EXPECT_TRUE(log.at(LogLevel::Warning).empty()) << c.name << ": rebuilt once, not on every start";
        EXPECT_EQ(reopened.getInt("stars"), 3) << c.name;
        EXPECT_EQ(reopened.getInt("coins", -1), readable ? 42 : -1) << c.name;
    }
}

TEST(SqlitePrefsRepair, AReadOnlyFileIsReadAndSavesReportFailure) {
    TempFolder folder;
    const auto body = [&folder] {
        const auto file = savedStore(folder, 3);
        // Neither the file nor its folder can be written: not even side files can be made.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        LogCapture log;
        SqlitePrefs prefs(file);
        EXPECT_TRUE(prefs.isReadOnly());
        expectValues(prefs, 3);
        EXPECT_TRUE(log.contains("read-only"));
        prefs.setInt("coins", 1);
        EXPECT_FALSE(prefs.save());
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    };
    if (geteuid() != 0) return body();
    // Permissions do not bind the superuser: run the case as an ordinary user.
    ASSERT_EQ(chown(folder.path().c_str(), 65534, 65534), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(SqlitePrefsRepair, AFileLockedByAnotherProgramIsReadRatherThanLeftForTheDefaults) {
    TempFolder folder;
    const auto file = savedStore(folder, 3);
    // Another program holds the file: not even the journal mode can be set.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        SqlitePrefs prefs(file);
        EXPECT_TRUE(prefs.isReadOnly());
        expectValues(prefs, 3);
        EXPECT_TRUE(log.contains("cannot be written now")) << "the reason is told";
        prefs.setInt("coins", 1);
        EXPECT_FALSE(prefs.save());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing was set aside or rebuilt: once free, the file is the one it was.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.corrupt"));
    SqlitePrefs reopened(file);
    EXPECT_FALSE(reopened.isReadOnly());
    expectValues(reopened, 3);
}

TEST(SqlitePrefsRepair, RowsOfAnUnknownKindAreKeptAtTheNextSave) {
    TempFolder folder;
    const auto file = savedStore(folder, 0);
    // A later version's kinds: one key of its own, one the game writes too.
    runSql(file, "INSERT INTO prefs VALUES ('future', 7, x'00ff'), ('stars', 9, 'many')");
    {
        SqlitePrefs prefs(file);
        EXPECT_FALSE(prefs.hasKey("future"));
        prefs.setInt("stars", 3);
        prefs.deleteKey("coins");
        EXPECT_TRUE(prefs.save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, hex(value) FROM prefs ORDER BY key", -1, &statement, nullptr),
              SQLITE_OK);
    std::string rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + " " +
                std::to_string(sqlite3_column_int(statement, 1)) + " " +
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)) + ";";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The unknown row stays as it was, the one the game set is the game's, the deleted one is gone.
    EXPECT_EQ(rows, "future 7 00FF;stars 0 33;");
}
