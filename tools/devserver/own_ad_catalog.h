#pragma once
// The own (cross-promotion) ads found in the asset folder, as the art pipeline lays them out:
//   <assets>/devserver/ads/games.json            [{"slug","title","store_id"[,"description"]}]
//   <assets>/devserver/ads/<slug>/banner.png, icon.png, screenshot.png
// Read on every use, so images built while the server runs are served too. A missing folder
// simply means no own ads.
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct OwnAdGame {
    std::string slug;
    std::string title;
    std::string storeId;
    std::string description;
};

class OwnAdCatalog {
public:
    explicit OwnAdCatalog(std::string assetsDir);

    /// Listed games with a valid slug; an unreadable or malformed list gives none.
    std::vector<OwnAdGame> games() const;
    std::optional<OwnAdGame> game(const std::string& slug) const;
    /// "banner", "icon" or "screenshot"; anything else (or a bad slug) is never looked up.
    bool hasImage(const std::string& slug, const std::string& name) const;
    std::optional<std::string> readImage(const std::string& slug, const std::string& name) const;

    /// Slugs are the only outside text that becomes part of a file path.
    static bool validSlug(const std::string& slug);
    static bool validImageName(const std::string& name);

private:
    std::string imagePath(const std::string& slug, const std::string& name) const;
    std::string adsDir_;
};

} // namespace devserver
