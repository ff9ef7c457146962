/*
 * Maps asset paths to files under one root folder and keeps the loaded results. The file-reading
 * calls pass their path through resolve(), which checks the text first and then the real place on
 * disk, so a refused path looks to them like a missing file. Typed loading goes through
 * loadErased(), where a registered loader runs on a cache miss and its result is kept by type and
 * path. The cache shares ownership with its users, so reference counts decide what releaseUnused()
 * may drop. A process-wide pointer selects the instance current() gives.
 */
#include "engine/platform/resources.h"

#include "engine/core/log.h"
#include "engine/platform/http.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {
namespace {

// Not owned: whoever installs an instance must keep it alive until another one, or nullptr, is
// set.
Resources* g_current = nullptr;

// Follows the Linux link to the running binary; when that cannot be read, the working folder
// stands in for it.
std::filesystem::path executableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

// The path's text is acceptable before touching the disk: relative, no "..", no NUL.
bool plainRelative(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;
    if (!path.empty() && path.front() == '/') return false;
    std::size_t begin = 0;
    // The bound is <= so that the segment after a last '/' and the empty path each get a turn.
    // Whole segments are compared: "a/../b" is refused, "a..b" passes.
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

// Compares component by component, not as text: for root /a/b, /a/b/c is inside but /a/bc is not.
// The root itself counts as inside, which lets listFolder("") work.
bool isInside(const std::filesystem::path& candidate, const std::filesystem::path& root) {
    auto mismatch = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return mismatch.first == root.end();
}

} // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
    // A variable that is set but empty counts as unset, here and in defaultRootOrigin(); the two
    // tests must stay alike or the message would name the wrong source.
    if (const char* env = std::getenv("CARWASH_ASSETS"); env && *env) return env;
    return (executableFolder() / ".." / "assets").lexically_normal();
}

std::string Resources::defaultRootOrigin() {
    if (const char* env = std::getenv("CARWASH_ASSETS"); env && *env) return "from CARWASH_ASSETS";
    return "next to the program";
}

std::string Resources::checkRoot(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return "no asset folder at " + root.string();
    if (!std::filesystem::is_directory(root, ec)) return root.string() + " is not a folder";
    // Opening the listing is what shows a folder that exists but may not be read.
    std::filesystem::directory_iterator listing(root, ec);
    if (ec) return "the asset folder " + root.string() + " cannot be read (" + ec.message() + ")";
    const std::filesystem::path manifest = root / kManifest;
    // The temporary stream tests that the manifest opens for reading; its content is not looked
    // at.
    if (!std::filesystem::is_regular_file(manifest, ec) || !std::ifstream(manifest))
        return "the asset folder " + root.string() + " holds no readable " + kManifest;
    return {};
}

Resources& Resources::current() {
    if (g_current) return *g_current;
    // Built on the first call made with no instance set, so the environment is read once, at that
    // moment.
    static Resources fallback(defaultRoot());
    return fallback;
}

void Resources::setCurrent(Resources* resources) { g_current = resources; }

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) const {
    if (!plainRelative(path)) {
        Log::warning("Resources: refused path '", path, "'");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    if (ec) return std::nullopt;
    // A trailing slash gives the path an empty last component, which no file below the root would
    // match in isInside().
    if (root.filename().empty()) root = root.parent_path(); // "/a/b/" -> "/a/b"
    // weakly_canonical follows every symbolic link that exists, so a link out of the root shows here.
    std::filesystem::path full = std::filesystem::weakly_canonical(root / std::filesystem::path(path), ec);
    if (ec || !isInside(full, root)) {
        Log::warning("Resources: refused path '", path, "' (outside the asset folder)");
        return std::nullopt;
    }
    return full;
}

bool Resources::exists(std::string_view path) const {
    auto full = resolve(path);
    std::error_code ec;
    return full && std::filesystem::exists(*full, ec);
}

std::optional<std::string> Resources::fileUrl(std::string_view path) const {
    auto full = resolve(path);
    if (!full) return std::nullopt;
    // Each segment is encoded on its own, so the separators stay.
    const std::string absolute = full->generic_string();
    std::string url = "file://";
    std::size_t begin = 0;
    while (begin <= absolute.size()) {
        std::size_t end = absolute.find('/', begin);
        if (end == std::string::npos) end = absolute.size();
        url += Http::escapeQueryValue(std::string_view(absolute).substr(begin, end - begin));
        if (end < absolute.size()) url += '/';
        begin = end + 1;
    }
    return url;
}

std::optional<std::vector<std::uint8_t>> Resources::readBytes(std::string_view path) const {
    auto full = resolve(path);
    std::error_code ec;
    // Folders are turned away here; an empty regular file still gives an empty vector rather than
    // nothing.
    if (!full || !std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::readText(std::string_view path) const {
    auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Resources::listFolder(std::string_view path) const {
    std::vector<std::string> names;
    auto full = resolve(path);
    std::error_code ec;
    if (!full || !std::filesystem::is_directory(*full, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*full, ec)) names.push_back(entry.path().filename().string());
    // The file system lists entries in no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the cached value, or runs the type's loader. The loader gets this instance and may load
// other assets through it, so no iterator into the cache is held across the call. A null result is
// not stored, so the next request tries again.
std::shared_ptr<void> Resources::loadErased(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        Log::error("Resources: no loader for the type asked for '", path, "'");
        return nullptr;
    }
    std::shared_ptr<void> value = loader->second(*this, path);
    if (value) cache_.emplace(std::move(key), value);
    return value;
}

// Counts above one mean an owner besides the cache entry; another cached value is such an owner,
// so a texture held only by its cached sprite is listed too.
std::set<Resources::Key> Resources::heldKeys() const {
    std::set<Key> held;
    for (const auto& [key, value] : cache_)
        if (value.use_count() > 1) held.insert(key);
    return held;
}

std::size_t Resources::releaseUnused(const std::set<Key>& keep) {
    // A cached value may be held only by another cached value (a texture by its sprite): passes
    // repeat until one lets nothing go, so the order of the cache does not decide what stays.
    std::size_t released = 0;
    // If a texture sorts before the only sprite using it, pass one drops the sprite, pass two the
    // texture, and pass three finds released still at 2 and ends. SIZE_MAX just makes the first
    // pass run.
    for (std::size_t before = SIZE_MAX; before != released;) {
        before = released;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of one is the cache's own reference. A value under `keep` stays, and so does
            // whatever it holds.
            if (it->second.use_count() == 1 && !keep.contains(it->first)) {
                it = cache_.erase(it);
                ++released;
            } else {
                ++it;
            }
        }
    }
    return released;
}

// Called when a type's loader is replaced, so later loads use the new one; values already handed
// out live on with their holders.
void Resources::dropCached(std::type_index type) {
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->first.first == type ? cache_.erase(it) : std::next(it);
}

} // namespace eng
