#include "engine/platform/sqlite_prefs.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

#include <sqlite3.h>

#include <system_error>

namespace eng {
namespace {

// The kind column keeps the value's type exact (an int 1 and a float 1.0 stay apart).
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

int run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) Log::error("Prefs: '", sql, "' failed: ", message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
    return code;
}

bool exec(sqlite3* db, const char* sql) { return run(db, sql) == SQLITE_OK; }

// Only these mean the file itself is bad; anything else (busy, no permission)
// must never cost the player a good file.
bool meansCorruptFile(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

} // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file)
    : file_(file.empty() ? DataFolder::path() / kFileName : std::move(file)) {
    int code = open();
    if (code == SQLITE_OK) code = load();
    if (code == SQLITE_OK) return;
    close();
    if (meansCorruptFile(code)) {
        moveCorruptFileAside();
        code = open();
        if (code == SQLITE_OK) code = load();
    }
    if (code != SQLITE_OK) {
        close();
        Log::error("Prefs: cannot use ", file_.string(), "; values are kept in memory only");
    }
}

SqlitePrefs::~SqlitePrefs() { close(); }

int SqlitePrefs::open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        Log::error("Prefs: cannot open ", file_.string(), ": ", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        return code;
    }
    sqlite3_busy_timeout(db_, 2000);
    // FULL makes each save durable on its own; saves are rare, so the cost does not matter.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                            "kind INTEGER NOT NULL, value)"}) {
        code = run(db_, sql);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

int SqlitePrefs::load() {
    values_.clear();
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        Log::error("Prefs: cannot read ", file_.string(), ": ", sqlite3_errmsg(db_));
        return code;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_int(statement, 1)) {
        case kInt: values_.set(key, sqlite3_column_int(statement, 2)); break;
        case kFloat: values_.set(key, static_cast<float>(sqlite3_column_double(statement, 2))); break;
        case kString: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            values_.set(key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 2))));
            break;
        }
        default: Log::warning("Prefs: skipping key '", key, "' of unknown kind"); break;
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        Log::error("Prefs: reading ", file_.string(), " failed: ", sqlite3_errmsg(db_));
        return code;
    }
    return SQLITE_OK;
}

bool SqlitePrefs::save() {
    if (!db_) {
        Log::error("Prefs: save skipped, no store file is open");
        return false;
    }
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = exec(db_, "DELETE FROM prefs") &&
              sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        for (const auto& [key, value] : values_.all()) {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(insert, 2, kInt);
                sqlite3_bind_int(insert, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(insert, 2, kFloat);
                sqlite3_bind_double(insert, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(insert, 2, kString);
                sqlite3_bind_text(insert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(insert) != SQLITE_DONE) {
                ok = false;
                break;
            }
            sqlite3_reset(insert);
        }
    }
    if (!ok) Log::error("Prefs: writing ", file_.string(), " failed: ", sqlite3_errmsg(db_));
    sqlite3_finalize(insert);
    if (ok && exec(db_, "COMMIT")) return true;
    exec(db_, "ROLLBACK");
    return false;
}

void SqlitePrefs::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefs::moveCorruptFileAside() {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    if (!ec) Log::error("Prefs: ", file_.string(), " was unreadable and was moved to ", aside.string());
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

} // namespace eng
