#pragma once
// Packaged asset files. The asset root is $CARWASH_ASSETS when set, else
// <folder of the executable>/../assets. Paths are relative to the root with '/'
// separators; a path that is absolute, contains "..", or leads (through a
// symbolic link) outside the root is refused: resolve() gives nothing and the
// readers fail as for a missing file.
//
// Loaders for richer kinds (textures, audio clips) are registered per type on
// top of readBytes: setLoader<T>(fn), then load<T>(path) calls fn once per path
// and keeps the result (releaseUnused lets go what nothing else holds). Game
// code reaches the program's instance through Resources::current() (set by the
// app; until then one on defaultRoot()).
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    static std::filesystem::path defaultRoot();
    /// Where defaultRoot() came from, for messages ("from CARWASH_ASSETS", "next to the program").
    static std::string defaultRootOrigin();
    /// The list of packaged files every built asset folder holds.
    static constexpr const char* kManifest = "manifest.json";
    /// Empty when `root` is a readable asset folder (it holds its manifest), else what is wrong.
    static std::string checkRoot(const std::filesystem::path& root);
    static Resources& current();
    /// nullptr goes back to the built-in instance on defaultRoot().
    static void setCurrent(Resources* resources);

    const std::filesystem::path& root() const { return root_; }

    /// The file's place on disk when the path stays inside the root (it need not exist).
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    bool exists(std::string_view path) const;
    /// The file:// URL of a packaged file (percent-encoded), for HttpRequest::packagedFile;
    /// nothing when the path is refused as by resolve().
    std::optional<std::string> fileUrl(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    /// Names of the entries of a folder, sorted; empty when it is not a folder. "" is the root.
    std::vector<std::string> listFolder(std::string_view path) const;

    template <class T> using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

    template <class T> void setLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader = std::move(loader)](Resources& self, const std::string& path) {
            return std::shared_ptr<void>(loader(self, path));
        };
        dropCached(std::type_index(typeid(T)));
    }
    /// The loaded value, or null when no loader is set or the loader gave null (not cached then).
    template <class T> std::shared_ptr<T> load(const std::string& path) {
        return std::static_pointer_cast<T>(loadErased(std::type_index(typeid(T)), path));
    }
    void clearCache() { cache_.clear(); }
    /// A cached value: its type and path.
    using Key = std::pair<std::type_index, std::string>;
    /// Drops the loaded values nothing outside the cache holds any more (the art of a level that
    /// has gone), but for those under `keep`; what live objects still use stays, so it is not
    /// loaded twice. Returns how many.
    std::size_t releaseUnused(const std::set<Key>& keep = {});
    /// The cached values something outside the cache holds (what a level uses, once built).
    std::set<Key> heldKeys() const;

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(Resources&, const std::string&)>;
    std::shared_ptr<void> loadErased(std::type_index type, const std::string& path);
    void dropCached(std::type_index type);

    std::filesystem::path root_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<Key, std::shared_ptr<void>> cache_;
};

} // namespace eng
