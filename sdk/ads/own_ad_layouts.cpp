#include "sdk/ads/i_own_ad_layouts.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "sdk/ads/plain_own_ad_layouts.h"
#include "sdk/net/web_url.h"

namespace zanu {
namespace {
IOwnAdLayouts* g_provider = nullptr;
// Built-in default of the click redirect service; the init reply's "RD" replaces it.
std::string g_domenUrlClick = "https://ads-click.carwash.example.org";
} // namespace

IOwnAdLayouts& OwnAdLayouts::Get() { return g_provider ? *g_provider : PlainOwnAdLayouts::Instance(); }

void OwnAdLayouts::SetProvider(IOwnAdLayouts* _provider) { g_provider = _provider; }

void OwnAdLayouts::SetUrlDomins(const std::string& _domenUrlClick) {
    if (!_domenUrlClick.empty()) g_domenUrlClick = _domenUrlClick;
}

const std::string& OwnAdLayouts::_domenUrlClick() { return g_domenUrlClick; }

bool OwnAdLayouts::OpenClick(const std::string& _urlClick) {
    if (_urlClick.empty()) return false;
    const std::string url = g_domenUrlClick + _urlClick;
    if (!IsWebUrl(url)) {
        eng::Log::error("OwnAdLayouts: click not opened (not an http/https URL): ", eng::Http::redactUrl(url));
        return false;
    }
    return eng::Application::current().openUrl(url);
}

} // namespace zanu
