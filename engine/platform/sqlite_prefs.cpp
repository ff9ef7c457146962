#include "engine/platform/sqlite_prefs.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace eng {
namespace {

// The kind column keeps the value's type exact (an int 1 and a float 1.0 stay apart).
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Runs SQL whose result rows are not needed. Failures are logged here and the code is returned, so
// callers can chain steps and stop at the first that fails.
int run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) Log::error("Prefs: '", sql, "' failed: ", message ? message : sqlite3_errstr(code));
    // SQLite allocated the message, so SQLite has to free it; null is accepted.
    sqlite3_free(message);
    return code;
}

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before the byte count because fetching may convert the value, and the
    // count must describe the converted text. A NULL column gives null and 0 bytes, hence an empty
    // string.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Negative values cannot clash with SQLite's result codes, which are zero or positive, so
// tableShape() can return either through one int.
enum Shape { kShapeRight = -1, kShapeMissing = -2, kShapeOther = -3 };

// kShapeRight when "prefs" is exactly our table, kShapeMissing when there is none,
// kShapeOther for any other table of that name, or an SQLite error code.
int tableShape(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    // "notnull" is quoted because it is an SQLite keyword.
    int code = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &statement,
                                  nullptr);
    if (code != SQLITE_OK) return code;
    std::string columns;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        columns += columnText(statement, 0) + " " + columnText(statement, 1) + " " + columnText(statement, 2) + " " +
                   columnText(statement, 3) + ";";
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return code;
    if (columns.empty()) return kShapeMissing;
    // Each column gives "name type notnull pk;". The value column is declared without a type,
    // which leaves two spaces in "value  0 0;". Any change to kCreateTable has to be matched here,
    // or each start would rebuild the table.
    return columns == "key TEXT 1 1;kind INTEGER 1 0;value  0 0;" ? kShapeRight : kShapeOther;
}

// Only these mean the file itself is bad; anything else (busy, no permission)
// must never cost the player a good file.
bool meansCorruptFile(int code) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The file may be good but cannot be changed now: another program holds it, the disk is full,
// the folder or file refuses writing, a read or write failed.
bool meansFileCannotChangeNow(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY:
    case SQLITE_PERM: case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

// A generic error ("unsupported file format", "malformed schema") says nothing by itself;
// the file counts as damaged when an independent read-only quick check does not pass either.
bool failsQuickCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool failed = true;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            failed = columnText(statement, 0) != "ok";
        sqlite3_finalize(statement);
    }
    // Closed even when opening failed, since SQLite usually leaves a handle in that case too.
    sqlite3_close_v2(db);
    return failed;
}

} // namespace

// Opens, loads, then checks. Loading comes before the check so that the readable values are
// already in memory if the file turns out damaged.
SqlitePrefs::SqlitePrefs(std::filesystem::path file)
    : file_(file.empty() ? DataFolder::path() / kFileName : std::move(file)) {
    int code = open();
    if (code == SQLITE_OK) code = load();
    // readOnly_ is set only once open() has succeeded, so this retries a failed load() and not a
    // failed open.
    if (code != SQLITE_OK && readOnly_) code = loadImmutable();
    if (code == SQLITE_OK && !readOnly_) code = check();
    if (code == SQLITE_OK) return;
    // The connection has to be gone before the file is examined again or renamed.
    close();
    std::error_code ec;
    if (meansCorruptFile(code) ||
        ((code & 0xff) == SQLITE_ERROR && std::filesystem::exists(file_, ec) && failsQuickCheck(file_))) {
        // The values read before the damage showed are kept and written to the fresh file.
        moveCorruptFileAside();
        code = open();
        // The fresh file gets its empty table from open(), which leaves values_ alone in that
        // case; load() is not called again because it would clear them.
        if (code == SQLITE_OK && !values_.all().empty()) code = write();
    }
    if (code != SQLITE_OK) {
        // With db_ null, later save() calls report failure while values_ goes on serving reads.
        close();
        Log::error("Prefs: cannot use ", file_.string(), " (", sqlite3_errstr(code),
                   "); settings last only until the game closes");
    }
}

SqlitePrefs::~SqlitePrefs() { close(); }

int SqlitePrefs::open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    readOnly_ = false;
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK && std::filesystem::exists(file_, ec)) {
        close();
        code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    if (code != SQLITE_OK) {
        Log::error("Prefs: cannot open ", file_.string(), ": ", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        return code;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Read what it holds; nothing can be written, so the journal mode and table stay as they are.
        readOnly_ = true;
        Log::warning("Prefs: ", file_.string(), " is read-only; its values are used, changes are not saved");
        return SQLITE_OK;
    }
    code = prepareForWriting();
    if (!meansFileCannotChangeNow(code)) return code;
    // A full disk or another program's lock: the file is fine, only not writable now. Its values
    // are read as they are, rather than lost to the defaults for the session.
    close();
    code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (code != SQLITE_OK) return code;
    readOnly_ = true;
    Log::warning("Prefs: ", file_.string(), " cannot be written now; its values are used, changes are not saved");
    return SQLITE_OK;
}

int SqlitePrefs::prepareForWriting() {
    // FULL makes each save durable on its own; saves are rare, so the cost does not matter.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
        if (const int code = run(db_, sql); code != SQLITE_OK) return code;
    return ensureTable();
}

int SqlitePrefs::ensureTable() {
    const int code = tableShape(db_);
    if (code == kShapeRight) return SQLITE_OK;
    if (code == kShapeMissing) return run(db_, kCreateTable);
    // The shape could not be read (busy, input/output): that says nothing about the table.
    if (code != kShapeOther) {
        Log::error("Prefs: cannot read the table of ", file_.string(), ": ", sqlite3_errstr(code));
        return code;
    }
    // Another program's table, or an old one: take what it holds and build ours in its place.
    Log::warning("Prefs: ", file_.string(), " has a prefs table of another shape; it is rebuilt with the values it holds");
    if (int read = salvage(); read != SQLITE_OK) return read;
    int step = run(db_, "BEGIN IMMEDIATE");
    if (step == SQLITE_OK) step = run(db_, "DROP TABLE prefs");
    if (step == SQLITE_OK) step = run(db_, kCreateTable);
    if (step == SQLITE_OK) step = insertAll();
    if (step == SQLITE_OK) return run(db_, "COMMIT");
    run(db_, "ROLLBACK");
    return step;
}

// Reads a prefs table of unknown layout into values_, finding columns by name. Without both a key
// and a value column no rows are read.
int SqlitePrefs::salvage() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT * FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    int keyColumn = -1, kindColumn = -1, valueColumn = -1;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const std::string_view name = sqlite3_column_name(statement, i);
        if (name == "key") keyColumn = i;
        else if (name == "kind") kindColumn = i;
        else if (name == "value") valueColumn = i;
    }
    values_.clear();
    while (keyColumn >= 0 && valueColumn >= 0 && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, keyColumn) == SQLITE_NULL) continue;
        const std::string key = columnText(statement, keyColumn);
        // -1 stands for a table without a kind column; the stored type then decides. A value
        // stored as integer 5 becomes an int, while kind 1 with the same 5 gives the float 5.0.
        // Blobs and NULLs without a kind are skipped.
        const int kind = kindColumn >= 0 ? sqlite3_column_int(statement, kindColumn) : -1;
        // Asked before the value is read, because reading it as text may convert it and make the
        // type unreliable.
        const int type = sqlite3_column_type(statement, valueColumn);
        if (kind == kInt || (kind < 0 && type == SQLITE_INTEGER)) values_.set(key, sqlite3_column_int(statement, valueColumn));
        else if (kind == kFloat || (kind < 0 && type == SQLITE_FLOAT))
            values_.set(key, static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        else if (kind == kString || (kind < 0 && type == SQLITE_TEXT)) values_.set(key, columnText(statement, valueColumn));
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW || code == SQLITE_OK ? SQLITE_OK : code;
}

// A read-only file in a folder that takes no side files cannot be read the usual way
// (the reader needs a shared-memory file): read it as a file that nobody changes.
int SqlitePrefs::loadImmutable() {
    close();
    const std::string uri = "file:" + file_.string() + "?immutable=1";
    int code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Set after close(), which clears it. It keeps save() from writing and makes the constructor
    // skip check().
    readOnly_ = true;
    return code == SQLITE_OK ? load() : code;
}

// Asks SQLite to examine the whole file, which finds damage that reading the prefs rows alone may
// not touch. The first row is "ok" or describes a problem.
int SqlitePrefs::check() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    std::string verdict = code == SQLITE_ROW ? columnText(statement, 0) : std::string(sqlite3_errstr(code));
    // Problem text can span several lines; this keeps the log entry on one.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    sqlite3_finalize(statement);
    if (code == SQLITE_ROW && verdict == "ok") return SQLITE_OK;
    Log::error("Prefs: ", file_.string(), " is damaged (", verdict, ")");
    return SQLITE_CORRUPT;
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
        const std::string key = columnText(statement, 0);
        switch (sqlite3_column_int(statement, 1)) {
        case kInt: values_.set(key, sqlite3_column_int(statement, 2)); break;
        case kFloat: values_.set(key, static_cast<float>(sqlite3_column_double(statement, 2))); break;
        case kString: values_.set(key, columnText(statement, 2)); break;
        default: Log::warning("Prefs: key '", key, "' is of an unknown kind; it is kept in the file, unused"); break;
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        Log::error("Prefs: reading ", file_.string(), " failed: ", sqlite3_errmsg(db_));
        return code;
    }
    return SQLITE_OK;
}

// Writes all values, not just changed ones. Damage found while writing leads to a single retry on
// a fresh file; other failures, such as a busy database, leave file and connection in place for a
// later save().
bool SqlitePrefs::save() {
    if (!db_) {
        Log::error("Prefs: not saved, no settings file is open (", file_.string(), ")");
        return false;
    }
    if (readOnly_) {
        Log::warning("Prefs: not saved, ", file_.string(), " is read-only");
        return false;
    }
    int code = write();
    if (meansCorruptFile(code)) {
        // The file went bad under us: the values in memory are the good copy.
        close();
        moveCorruptFileAside();
        // Builds an empty table in the new file without clearing values_, so the write that
        // follows has the full set.
        code = open();
        if (code == SQLITE_OK) code = write();
        if (code != SQLITE_OK) close();
    }
    return code == SQLITE_OK;
}

int SqlitePrefs::write() {
    int code = run(db_, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return code;
    // Rows of a kind this version does not know (a newer one wrote them) are kept as they are.
    code = run(db_, "DELETE FROM prefs WHERE kind IN (0, 1, 2)");
    if (code == SQLITE_OK) code = insertAll();
    if (code == SQLITE_OK) code = run(db_, "COMMIT");
    if (code == SQLITE_OK) return code;
    Log::error("Prefs: writing ", file_.string(), " failed: ", sqlite3_errstr(code));
    run(db_, "ROLLBACK");
    return code;
}

int SqlitePrefs::insertAll() {
    sqlite3_stmt* insert = nullptr;
    int code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (auto it = values_.all().begin(); code == SQLITE_OK && it != values_.all().end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(insert, 2, kInt);
            sqlite3_bind_int(insert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(insert, 2, kFloat);
            sqlite3_bind_double(insert, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(insert, 2, kString);
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        code = sqlite3_step(insert);
        code = code == SQLITE_DONE ? SQLITE_OK : code;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return code;
}

// May be called repeatedly. Clearing readOnly_ as well means a later open() starts with no state
// from the old file.
void SqlitePrefs::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

// Needs the database closed first. An earlier ".corrupt" file is replaced, so just the latest
// damaged copy is kept.
void SqlitePrefs::moveCorruptFileAside() {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    if (!ec) Log::error("Prefs: ", file_.string(), " was damaged and was moved to ", aside.string(), "; a fresh file is started");
    // SQLite finds these side files by name, so a leftover log from the damaged database could
    // otherwise be applied to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

} // namespace eng
