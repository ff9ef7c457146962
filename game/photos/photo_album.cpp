/*
 * Keeps photos as numbered PNG files in one folder and works out which folder a player's photos go
 * to. The file names are the whole index: no list or counter is held in memory, so each listing
 * scans the folder afresh and saving takes its number from such a scan. Listing, loading and
 * deleting rely on the same name check, which leaves other files in the folder alone. One global
 * pointer lets other code reach the album in use.
 */
#include "game/photos/photo_album.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/small_file.h"

namespace game {
namespace {

// Not owned: whoever installs an album keeps it alive while it is set and installs null before
// destroying it.
PhotoAlbum* g_current = nullptr;
constexpr const char* kPrefix = "photo_";
constexpr const char* kSuffix = ".png";
constexpr const char* kSubfolder = "Car Wash";

/// The pictures folder that ~/.config/user-dirs.dirs names ($HOME-relative or absolute), if any.
std::optional<std::filesystem::path> UserDirsPictures(const std::filesystem::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config && *config == '/' ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
    std::string text;
    if (eng::readSmallFile(file, 16384, text) != eng::SmallFileError::None) return std::nullopt;
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::size_t at = 0; at < text.size();) {
        // The last line may lack a newline: find then gives npos, min turns that into the text's
        // end, and the loop stops after this line.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The length test demands a closing quote besides the one that ends the key; without it a
        // line holding just the key would pass and the value's length would wrap below zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
        if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    }
    return std::nullopt;
}

} // namespace

PhotoAlbum* PhotoAlbum::current() { return g_current; }
void PhotoAlbum::setCurrent(PhotoAlbum* album) { g_current = album; }

std::filesystem::path PhotoAlbum::PlayerFolder(const std::filesystem::path& fallback) {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures == '/')
        return std::filesystem::path(pictures) / kSubfolder;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return fallback;
    if (auto named = UserDirsPictures(home)) return *named / kSubfolder;
    return std::filesystem::path(home) / "Pictures" / kSubfolder;
}

long long PhotoAlbum::NumberOf(const std::filesystem::path& photo) const {
    if (photo.parent_path() != folder_) return -1;
    const std::string name = photo.filename().string();
    const std::size_t prefix = std::char_traits<char>::length(kPrefix), suffix = std::char_traits<char>::length(kSuffix);
    // 6 characters before and 4 after leave room for 1 to 12 digits, so the sum below cannot
    // overflow: photo_000012.png is 16 long and gives 12.
    if (name.size() <= prefix + suffix || name.size() > prefix + suffix + 12 || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return -1;
    long long n = 0;
    for (std::size_t i = prefix; i < name.size() - suffix; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::vector<std::filesystem::path> PhotoAlbum::Newest(std::size_t count) const {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const long long n = NumberOf(it->path());
        if (n >= 0 && it->is_regular_file(ec)) found.emplace_back(n, it->path());
    }
    // By number, not by name: as text, photo_1000000.png would sort below photo_999999.png.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> out;
    for (std::size_t i = 0; i < found.size() && i < count; ++i) out.push_back(found[i].second);
    return out;
}

std::optional<std::filesystem::path> PhotoAlbum::Save(const eng::Image& photo, std::string& why) {
    const std::vector<std::uint8_t> png = eng::ImageCodec::encodePng(photo.width, photo.height, photo.pixels);
    if (png.empty()) {
        why = "the photo does not encode";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::vector<std::filesystem::path> newest = Newest(1);
    // One above the highest number, so gaps stay: 1, 2 and 5 give 6. Once 5 is deleted the next is
    // 3, so a number can come back.
    const long long next = newest.empty() ? 1 : NumberOf(newest.front()) + 1;
    char name[40];
    std::snprintf(name, sizeof name, "%s%06lld%s", kPrefix, next, kSuffix);
    const std::filesystem::path path = folder_ / name;
    if (!eng::writeFileAtomically(path, {reinterpret_cast<const char*>(png.data()), png.size()}, why))
        return std::nullopt;
    return path;
}

std::optional<eng::Image> PhotoAlbum::Load(const std::filesystem::path& photo) const {
    if (NumberOf(photo) < 0) return std::nullopt;
    std::string bytes;
    if (eng::readSmallFile(photo, kMaxPhotoBytes, bytes) != eng::SmallFileError::None) return std::nullopt;
    return eng::ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// False also when the file is already gone or cannot be removed; the error code keeps remove from
// throwing for that.
bool PhotoAlbum::Delete(const std::filesystem::path& photo) {
    if (NumberOf(photo) < 0) return false;
    std::error_code ec;
    return std::filesystem::remove(photo, ec);
}

} // namespace game
