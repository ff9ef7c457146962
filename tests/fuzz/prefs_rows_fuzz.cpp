// fuzz-libs: engine_platform engine_base
// fuzz-max-len: 16384
// fuzz-runs: 200
// The settings store reading back what is on disk. The first byte picks the case:
//   even: the rest is the whole file (a damaged or foreign file);
//   odd:  the rest is rows "key\0kind\0value\0..." written into a store of the right shape.
// The store always opens and can save; rows it can take read back as written.
// Each run costs what the store itself does (open, check, save, open again): the rows are
// written in one transaction without a journal, the folder is made once and only its files go.
#include "engine/core/log.h"
#include "engine/platform/sqlite_prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Folder {
    Folder() {
        // In memory where the machine has it: the store syncs every save to disk.
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/carwash-prefs-fuzz-XXXXXX"
                                                                         : "/tmp/carwash-prefs-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& folder() {
    static const Folder made;
    return made.path;
}

std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\0') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    const auto file = folder() / "prefs.sqlite";
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt"}) {
        std::filesystem::path side = file;
        side += suffix;
        std::remove(side.c_str());
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::map<std::string, std::string> expectedStrings;
    std::set<std::string> unknownKinds; // rows of a kind the store does not know: kept by a save
    if (data[0] % 2 == 0) {
        std::ofstream(file, std::ios::binary) << rest;
    } else {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN; "
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", -1, &insert, nullptr);
        const auto fields = splitAtNul(rest);
        for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
            const std::string& key = fields[i];
            const int kind = fields[i + 1].empty() ? 0 : static_cast<unsigned char>(fields[i + 1][0]) % 4;
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, kind);
            sqlite3_bind_text(insert, 3, fields[i + 2].data(), static_cast<int>(fields[i + 2].size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            if (kind == 2) expectedStrings[key] = fields[i + 2];
            else expectedStrings.erase(key);
            if (kind == 3) unknownKinds.insert(key);
            else unknownKinds.erase(key);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    eng::SqlitePrefs prefs(file);
    if (!prefs.isOpen()) std::abort();
    for (const auto& [key, value] : expectedStrings)
        if (prefs.getString(key, "\x01missing") != value) std::abort();
    prefs.setInt("fuzz", 1);
    if (!prefs.save()) std::abort();
    if (eng::SqlitePrefs(file).getInt("fuzz") != 1) std::abort();
    unknownKinds.erase("fuzz");
    if (!unknownKinds.empty()) {
        sqlite3* db = nullptr;
        sqlite3_stmt* find = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ? AND kind = 3", -1, &find, nullptr) != SQLITE_OK)
            std::abort();
        for (const std::string& key : unknownKinds) {
            sqlite3_bind_text(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(find) != SQLITE_ROW) std::abort();
            sqlite3_reset(find);
        }
        sqlite3_finalize(find);
        sqlite3_close(db);
    }
    return 0;
}
