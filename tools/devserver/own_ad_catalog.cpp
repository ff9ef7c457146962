/*
 * Looks up cross-promotion games and their images on disk, reading the files afresh on each call
 * and caching nothing. Single-game lookups filter the parsed list, while image lookups check slug
 * and image name before building a path from them.
 */
#include "tools/devserver/own_ad_catalog.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace devserver {
namespace {
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace

OwnAdCatalog::OwnAdCatalog(std::string assetsDir) : adsDir_(std::move(assetsDir) + "/devserver/ads") {}

// Without '.' and '/' among the allowed characters, a slug such as "../x" fails and cannot lead
// out of the ads folder.
bool OwnAdCatalog::validSlug(const std::string& slug) {
    if (slug.empty() || slug.size() > 100) return false;
    for (char c : slug) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool OwnAdCatalog::validImageName(const std::string& name) {
    return name == "banner" || name == "icon" || name == "screenshot";
}

std::vector<OwnAdGame> OwnAdCatalog::games() const {
    std::vector<OwnAdGame> out;
    const auto text = readFile(adsDir_ + "/games.json");
    if (!text) return out;
    // With exceptions off, malformed JSON gives a discarded value, which is not an array and so
    // ends in an empty list.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_array()) return out;
    const auto str = [](const nlohmann::json& item, const char* key) {
        return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : std::string{};
    };
    for (const auto& item : doc) {
        if (!item.is_object()) continue;
        // A missing or non-string field becomes "". An entry without a slug is therefore dropped
        // below, while one without a title stays.
        OwnAdGame game{str(item, "slug"), str(item, "title"), str(item, "store_id"), str(item, "description")};
        if (validSlug(game.slug)) out.push_back(std::move(game));
    }
    return out;
}

std::optional<OwnAdGame> OwnAdCatalog::game(const std::string& slug) const {
    // The first entry wins when a slug is listed twice.
    for (auto& g : games())
        if (g.slug == slug) return g;
    return std::nullopt;
}

// Checks nothing itself: callers go through hasImage() first.
std::string OwnAdCatalog::imagePath(const std::string& slug, const std::string& name) const {
    return adsDir_ + "/" + slug + "/" + name + ".png";
}

bool OwnAdCatalog::hasImage(const std::string& slug, const std::string& name) const {
    if (!validSlug(slug) || !validImageName(name)) return false;
    std::error_code ec;
    // The error_code overload makes a missing file a plain false instead of an exception.
    return std::filesystem::is_regular_file(imagePath(slug, name), ec);
}

std::optional<std::string> OwnAdCatalog::readImage(const std::string& slug, const std::string& name) const {
    if (!hasImage(slug, name)) return std::nullopt;
    return readFile(imagePath(slug, name));
}

} // namespace devserver
