#pragma once
// The settings store on disk: one SQLite file (WAL journal) in the data folder.
// Values are read once at construction and held in memory; save() writes the
// whole table in one transaction, so a process killed at any moment leaves the
// file as of the last completed save. A file that cannot be read as a store is
// moved aside to "<file>.corrupt" and a fresh one is started (logged).
// One instance per file; main thread only.
#include "engine/platform/cached_prefs.h"

#include <filesystem>

struct sqlite3;

namespace eng {

class SqlitePrefs : public CachedPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    /// Opens (or creates) the store at `file`; empty means DataFolder::path()/prefs.sqlite.
    explicit SqlitePrefs(std::filesystem::path file = {});
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    bool save() override;

    const std::filesystem::path& file() const { return file_; }
    /// False when no file could be opened at all; the store then works in memory only.
    bool isOpen() const { return db_ != nullptr; }

private:
    // Both return an SQLite result code.
    int open();
    int load();
    void close();
    void moveCorruptFileAside();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

} // namespace eng
