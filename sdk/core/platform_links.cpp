/*
 * Builds store and site URLs by joining strings according to the store type, and picks which set
 * of ad unit ids of the root object is in use. The hosts are read at each call, so a changed
 * setting applies from the next URL on.
 */
#include "sdk/core/platform_links.h"

#include "sdk/ads/vari_dar.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/core/zanu_center.h"

namespace zanu {

std::string Platform::m_appGalleryHost = "https://appgallery.huawei.com";
std::string Platform::m_amazonHost = "https://www.amazon.com";

namespace {
// Shared by the rating and more-games links; the package follows the C directly, with no slash
// between.
std::string AppGalleryShare() { return Platform::m_appGalleryHost + "/marketshare/app/C"; }
} // namespace

std::string Platform::GetPathRateApp(EStoreType _store, const std::string& _package) {
    switch (_store) {
    case EStoreType::_GOOGLE_PLAY: return "market://details?id=" + _package;
    case EStoreType::_HUAWEI: return AppGalleryShare() + _package;
    case EStoreType::_AMAZON: return m_amazonHost + "/gp/product/" + _package;
    case EStoreType::_APPLE: return "";
    }
    // Reached only with a value outside the listed stores.
    return "";
}

std::string Platform::GetUrlSite(EStoreType _store, const std::string& _urlYourSite, const std::string& _package) {
    switch (_store) {
    case EStoreType::_GOOGLE_PLAY: return _urlYourSite + "/googlePlay/" + _package;
    case EStoreType::_HUAWEI: return _urlYourSite + "/huawei/" + _package;
    case EStoreType::_AMAZON: return _urlYourSite + "/amazon/" + _package;
    case EStoreType::_APPLE: return _urlYourSite + _package;
    }
    return "";
}

std::string Platform::GetUrlMoreGames(EStoreType _store, const std::string& _developerName,
                                      const std::string& _package) {
    switch (_store) {
    case EStoreType::_GOOGLE_PLAY: return "market://search?q=pub:" + _developerName;
    case EStoreType::_HUAWEI: return AppGalleryShare() + _package;
    // %3A is an escaped colon, so the value reads as p_4, a colon and the developer name.
    case EStoreType::_AMAZON: return m_amazonHost + "/s?i=mobile-apps&rh=p_4%3A" + _developerName;
    case EStoreType::_APPLE: return "";
    }
    return "";
}

const AdUnitsData* Platform::GetAdUnitsData() {
    ZanuCenter* center = ZanuCenter::_thisCenter();
    if (!center) return nullptr;
    // Without a facade the normal ids are used. The raw pointer gives the caller no ownership of
    // the ids.
    const IVariDarGet* v = VariDar::_thisGet();
    return v && v->_isTesting() ? center->mc_adUnitsDummy.get() : center->mc_adUnits.get();
}

} // namespace zanu
