#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace devserver::testing {

class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("carwash-devserver-test-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    /// Writes a file (creating its folders) relative to this folder.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

/// An asset folder with own ads: "racer" has all three images, "puzzle" only icon and
/// screenshot, "ghost" is listed with no images; one entry has an unusable slug.
inline void writeOwnAds(const TempDir& dir) {
    dir.write("devserver/ads/games.json",
              R"([{"slug":"racer","title":"Racer","store_id":"com.example.racer","description":"Fast cars"},)"
              R"({"slug":"puzzle","title":"Puzzle","store_id":"com.example.puzzle"},)"
              R"({"slug":"ghost","title":"Ghost","store_id":"com.example.ghost"},)"
              R"({"slug":"../etc","title":"Bad","store_id":"x"}])");
    for (const char* name : {"banner", "icon", "screenshot"})
        dir.write(std::string("devserver/ads/racer/") + name + ".png", std::string("\x89PNG racer ") + name);
    for (const char* name : {"icon", "screenshot"})
        dir.write(std::string("devserver/ads/puzzle/") + name + ".png", std::string("\x89PNG puzzle ") + name);
}

} // namespace devserver::testing
