#pragma once
// The settings store on disk: one SQLite file (WAL journal) in the data folder.
// Values are read once at construction and held in memory; save() writes the
// whole table in one transaction, so a process killed at any moment leaves the
// file as of the last completed save. A file that cannot be read as a store is
// moved aside to "<file>.corrupt" and a fresh one is started (logged).
// One instance per file; main thread only.
#include "engine/platform/pref_values.h"
#include "engine/platform/prefs.h"

#include <filesystem>

struct sqlite3;

namespace eng {

class SqlitePrefs : public IPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    /// Opens (or creates) the store at `file`; empty means DataFolder::path()/prefs.sqlite.
    explicit SqlitePrefs(std::filesystem::path file = {});
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(std::string_view key, int fallback = 0) const override { return values_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) const override { return values_.getFloat(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        return values_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { values_.set(key, value); }
    void setFloat(std::string_view key, float value) override { values_.set(key, value); }
    void setString(std::string_view key, std::string_view value) override { values_.set(key, std::string(value)); }
    bool hasKey(std::string_view key) const override { return values_.has(key); }
    void deleteKey(std::string_view key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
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
    PrefValues values_;
};

} // namespace eng
