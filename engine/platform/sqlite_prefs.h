#pragma once
// The settings store on disk: one SQLite file (WAL journal) in the data folder.
// Values are read once at construction and held in memory; save() writes the
// whole table in one transaction, so a process killed at any moment leaves the
// file as of the last completed save. The file repairs itself:
// - one that cannot be read, fails its quick check at open, or is found damaged
//   by a save is moved aside to "<file>.corrupt"; a fresh one is started with the
//   values already read;
// - a "prefs" table of another shape is rebuilt with the values it holds;
// - a read-only file is read, and saves report failure; so is one that cannot be made
//   ready for writing now (disk full, locked by another program);
// - rows of a kind it does not know are kept in the file, unused.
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
    bool isReadOnly() const { return readOnly_; }

private:
    // Both return an SQLite result code.
    int open();
    int prepareForWriting();
    int ensureTable();
    int salvage();
    int load();
    int loadImmutable();
    int check();
    int write();
    int insertAll();
    void close();
    void moveCorruptFileAside();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
};

} // namespace eng
