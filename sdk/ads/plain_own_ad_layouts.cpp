/*
 * Builds the plain layouts on demand under one overlay root and hands them out through the layout
 * interface. The root, banner, card and dark screen each come into being at first need and are
 * then reused through stored references. Forget detaches a departing unit from whichever layouts
 * hold it, without creating any that do not exist yet.
 */
#include "sdk/ads/plain_own_ad_layouts.h"

#include "engine/core/node.h"
#include "sdk/ads/ad_overlay.h"

namespace zanu {
namespace {
// Far below the game's view, so only the overlay's own camera sees it.
constexpr float kOverlayY = -1000;
} // namespace

// The strip gets a function instead of a finished box, so its box can be made through Root when it
// is wanted. m_root is declared before m_fon and is therefore already constructed if that function
// runs.
PlainOwnAdLayouts::PlainOwnAdLayouts()
    : m_fon([this] { return AdOverlay::Box(Root(), "LayoutBannerFon", {}, {1, 1}, eng::Color::white(), 2.0f); }) {}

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
        // The child is put on the overlay's layer before Build adds the parts, and Build comes
        // before the reference is stored, so callers get a layout whose parts exist.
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
        // Switching off a dark screen that was never made creates nothing. Its depth of 0.5 puts
        // it in front of the banner's parts and behind the interstitial card at 0.0.
        if (!_isActive) return;
        m_dark = eng::Ref<eng::SpriteRenderer>(
            AdOverlay::Box(Root(), "FullDark", {}, {1, 1}, eng::Color{0.0f, 0.0f, 0.0f, 0.75f}, 0.5f));
    }
    // The size is set on every later call too, since the view may have changed since the box was
    // made.
    AdOverlay::SetBox(*m_dark, {}, AdOverlay::ViewSize());
    m_dark->node().setActive(_isActive);
}

bool PlainOwnAdLayouts::_isDarkScreen() const { return m_dark && m_dark->node().activeSelf(); }

void PlainOwnAdLayouts::Forget(const IOnClientAdUnit* _unit) {
    if (m_banner && m_banner->_unit() == _unit) {
        // Destroy must come before Hide. The interstitial's Hide reports OnShowing to a unit still
        // attached, and here that unit is on its way out. The banner follows the same order.
        m_banner->Destroy();
        m_banner->Hide();
    }
    if (m_interstitial && m_interstitial->_unit() == _unit) {
        m_interstitial->Destroy();
        m_interstitial->Hide();
    }
    if (m_reward._unit() == _unit) m_reward.Destroy();
}

} // namespace zanu
