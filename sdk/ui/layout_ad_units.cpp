#include "sdk/ui/layout_ad_units.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/render/texture.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/net/web_url.h"
#include "sdk/ui/layout_parental_gate.h"

namespace zanu {
namespace {
std::string g_domenUrlClick = LayoutAdUnits::kDefaultUrlClick;
std::optional<LayoutAdUnits::AdUnitSize> g_bannerSizeIO, g_bannerSize, g_interSize;
} // namespace

void LayoutAdUnits::SetUrlDomins(const std::string& _domenUrlClick) {
    if (!_domenUrlClick.empty()) g_domenUrlClick = _domenUrlClick;
}

const std::string& LayoutAdUnits::_domenUrlClick() { return g_domenUrlClick; }

void LayoutAdUnits::Set(float _banner_IO_Screen_H, float _banner_IO_Screen_W, float _banner_Icon_H,
                        float _banner_Screen_H, float _banner_Screen_W) {
    // The single image has no icon, so its icon height is 0, which Pixels treats as not announced.
    g_bannerSizeIO = AdUnitSize{0, _banner_IO_Screen_H, _banner_IO_Screen_W};
    g_bannerSize = AdUnitSize{_banner_Icon_H, _banner_Screen_H, _banner_Screen_W};
}

void LayoutAdUnits::Set(float _inter_Icon_H, float _inter_Screen_H, float _inter_Screen_W) {
    g_interSize = AdUnitSize{_inter_Icon_H, _inter_Screen_H, _inter_Screen_W};
}

const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_bannerSizeIO() { return g_bannerSizeIO; }
const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_bannerSize() { return g_bannerSize; }
const std::optional<LayoutAdUnits::AdUnitSize>& LayoutAdUnits::_interSize() { return g_interSize; }

void LayoutAdUnits::ForgetSizes() {
    g_bannerSizeIO.reset();
    g_bannerSize.reset();
    g_interSize.reset();
}

// With 128 announced the result is 128; with 0, a negative value or NaN, a 256 by 64 texture gives
// 64 as height and 256 as width.
float LayoutAdUnits::Pixels(float _announced, const eng::Texture* _texture, bool _height) {
    // A missing or nonsensical size would make an image endless or invisible: the picture's own pixels.
    if (_announced > 0) return _announced;
    if (!_texture) return 0;
    return static_cast<float>(_height ? _texture->height() : _texture->width());
}

void LayoutAdUnits::Attach(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                           const std::string& _urlClick) {
    mi_onLoaderAdUnit = _iOnLoaderAdUnit;
    mi_onClientAdUnit = _iOnClientAdUnit;
    m_urlClick = _urlClick;
}

bool LayoutAdUnits::OpenClick(const std::string& _clickPath) {
    if (_clickPath.empty()) return false;
    const std::string url = g_domenUrlClick + _clickPath;
    if (!IsWebUrl(url)) {
        eng::Log::error("LayoutAdUnits: click not opened (not an http/https URL): ", eng::Http::redactUrl(url));
        return false;
    }
    return eng::Application::current().openUrl(url);
}

void LayoutAdUnits::OnClick(AButton& _aButton) {
    auto* button = dynamic_cast<ButtonAdUnits*>(&_aButton);
    // Every active view hit-tests the same tap: only this layout's own buttons count here.
    if (!button || (&button->node() != &node() && !button->node().isDescendantOf(&node()))) return;
    switch (button->_eButton()) {
    case EButton::_REDIRECT: {
        if (m_urlClick.empty() || m_isAtGate) return;
        // A visit is reported when the link opens: a tap stopped at the gate is no visit.
        eng::Ref<LayoutAdUnits> self(this);
        IOnClientAdUnit* unit = mi_onClientAdUnit;
        const std::string clickPath = m_urlClick;
        m_isAtGate = LayoutParentalGate::OpenLink(
            [self, unit, clickPath] {
                if (LayoutAdUnits* layout = self.get()) {
                    layout->m_isAtGate = false;
                    // The ad may have gone meanwhile: only the unit still shown hears of it.
                    if (unit && layout->mi_onClientAdUnit == unit) unit->OnClicked();
                }
                OpenClick(clickPath);
            },
            [self] {
                if (LayoutAdUnits* layout = self.get()) layout->m_isAtGate = false;
            });
        return;
    }
    case EButton::_CLOSED: OnClosed(); return;
    default: return;
    }
}

void LayoutAdUnits::OnClosed() {
    // Kept in a local because the calls below may attach another unit to this layout.
    IOnClientAdUnit* unit = mi_onClientAdUnit;
    if (!unit) return;
    unit->OnClosed();
    Hide();
    unit->OnDestroy();
    // OnDestroy may already have shown the next ad with another unit: forget only this one.
    if (mi_onClientAdUnit == unit) mi_onClientAdUnit = nullptr;
}

void LayoutAdUnits::Forget() {
    mi_onClientAdUnit = nullptr;
    mi_onLoaderAdUnit = nullptr;
    m_urlClick.clear();
    // Hidden last, so that a Hide which reports to the attached unit finds none.
    Hide();
}

} // namespace zanu
