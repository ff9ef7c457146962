#include "sdk/ads/plain_own_ad_layouts.h"

#include "engine/core/node.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/i_on_client_ad_unit.h"

namespace zanu {
namespace {
// Far below the game's view, so only the overlay's own camera sees it.
constexpr float kOverlayY = -1000;
} // namespace

PlainOwnAdLayouts& PlainOwnAdLayouts::Instance() {
    static PlainOwnAdLayouts instance;
    return instance;
}

eng::Node& PlainOwnAdLayouts::Root() {
    if (!m_root) m_root = eng::Ref<eng::Node>(AdOverlay::Build("OwnAdLayouts", kLayer, kDepth, kOverlayY));
    return *m_root;
}

PlainLayoutBanner& PlainOwnAdLayouts::BannerLayout() {
    if (!m_banner) {
        eng::Node* n = Root().createChild("LayoutBanner");
        n->setLayer(kLayer);
        auto* banner = n->add<PlainLayoutBanner>();
        banner->Build();
        m_banner = eng::Ref<PlainLayoutBanner>(banner);
    }
    return *m_banner;
}

PlainLayoutInterstitial& PlainOwnAdLayouts::InterstitialLayout() {
    if (!m_interstitial) {
        eng::Node* n = Root().createChild("LayoutInterstitial");
        n->setLayer(kLayer);
        auto* card = n->add<PlainLayoutInterstitial>();
        card->Build();
        m_interstitial = eng::Ref<PlainLayoutInterstitial>(card);
    }
    return *m_interstitial;
}

void PlainOwnAdLayouts::SetFullDarkScreen(bool _isActive) {
    if (!m_dark) {
        if (!_isActive) return;
        m_dark = eng::Ref<eng::SpriteRenderer>(
            AdOverlay::Box(Root(), "FullDark", {}, {1, 1}, eng::Color{0.0f, 0.0f, 0.0f, 0.75f}, 0.5f));
    }
    AdOverlay::SetBox(*m_dark, {}, AdOverlay::ViewSize());
    m_dark->node().setActive(_isActive);
}

bool PlainOwnAdLayouts::_isDarkScreen() const { return m_dark && m_dark->node().activeSelf(); }

eng::SpriteRenderer& PlainOwnAdLayouts::FonStrip() {
    if (!m_fon.m_strip) {
        m_fon.m_strip = eng::Ref<eng::SpriteRenderer>(
            AdOverlay::Box(Root(), "LayoutBannerFon", {}, {1, 1}, eng::Color::white(), 2.0f));
        m_fon.m_strip->node().setActive(false);
    }
    return *m_fon.m_strip;
}

bool PlainOwnAdLayouts::_isFonShown() const { return m_fon.m_strip && m_fon.m_strip->node().activeSelf(); }

void PlainOwnAdLayouts::Fon::Place() {
    eng::SpriteRenderer& strip = m_owner.FonStrip();
    const float h = m_height > 0 ? m_height : PlainLayoutBanner::StripHeight();
    const eng::Vec2 size{AdOverlay::ViewSize().x, h};
    AdOverlay::SetBox(strip, {0, StripCenter(m_gravity, size).y}, size);
}

void PlainOwnAdLayouts::Fon::SetHeight(float _height) {
    m_height = _height;
    Place();
}

void PlainOwnAdLayouts::Fon::SetFon(bool _isShow) {
    Place();
    m_owner.FonStrip().node().setActive(_isShow);
}

void PlainOwnAdLayouts::Fon::SetColor(eng::Color _color) { m_owner.FonStrip().color = _color; }

void PlainOwnAdLayouts::Fon::SetGravity(EGravity _eGravity) {
    if (static_cast<int>(_eGravity) < 0 || static_cast<int>(_eGravity) > 5) return;
    m_gravity = _eGravity;
    Place();
}

void PlainOwnAdLayouts::Forget(const IOnClientAdUnit* _unit) {
    if (m_banner && m_banner->_unit() == _unit) {
        m_banner->Destroy();
        m_banner->Hide();
    }
    if (m_interstitial && m_interstitial->_unit() == _unit) {
        m_interstitial->Destroy();
        m_interstitial->Hide();
    }
    if (m_reward.m_unit == _unit) m_reward.Destroy();
}

void PlainOwnAdLayouts::KeepOnly::Hide() {
    if (m_unit) m_unit->OnShowing();
}

} // namespace zanu
