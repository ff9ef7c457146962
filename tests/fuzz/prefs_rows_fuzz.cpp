// fuzz-libs: engine_platform engine_base
// fuzz-max-len: 65536
// fuzz-runs: 200
// The settings store reading back what is on disk. The first byte picks the case:
//   even: the rest is the whole file (a damaged or foreign file);
//   odd:  the rest is rows "key\0kind\0value\0..." written into a store of the right shape.
// The store always opens and can save; rows it can take read back as written.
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
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
    std::filesystem::create_directories(folder(), ec);
    const auto file = folder() / "prefs.sqlite";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::map<std::string, std::string> expectedStrings;
    if (data[0] % 2 == 0) {
        std::ofstream(file, std::ios::binary) << rest;
    } else {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
                     nullptr, nullptr);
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
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    eng::SqlitePrefs prefs(file);
    if (!prefs.isOpen()) std::abort();
    for (const auto& [key, value] : expectedStrings)
        if (prefs.getString(key, "\x01missing") != value) std::abort();
    prefs.setInt("fuzz", 1);
    if (!prefs.save()) std::abort();
    if (eng::SqlitePrefs(file).getInt("fuzz") != 1) std::abort();
    return 0;
}
