#pragma once
// Store and web links of the build (rating, site, more games) by store type.
// The AppGallery and Amazon hosts are settings.
#include <string>

#include "sdk/core/zanu_types.h"

namespace zanu {

class AdUnitsData;

class Platform {
public:
    /// Base URLs with scheme and host, no trailing slash.
    static std::string m_appGalleryHost;
    static std::string m_amazonHost;

    static std::string GetPathRateApp(EStoreType _store, const std::string& _package);
    static std::string GetUrlSite(EStoreType _store, const std::string& _urlYourSite, const std::string& _package);
    static std::string GetUrlMoreGames(EStoreType _store, const std::string& _developerName,
                                       const std::string& _package);
    /// The root object's test ids in test mode, else its ids.
    static const AdUnitsData* GetAdUnitsData();
};

} // namespace zanu
