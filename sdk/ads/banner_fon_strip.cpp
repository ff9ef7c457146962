/*
 * Keeps a coloured strip behind the banner, creating it on first use and placing it again whenever
 * its height, edge or visibility is set. The reward layout here only passes Hide on to its
 * attached unit.
 */
#include "sdk/ads/banner_fon_strip.h"

#include "engine/core/node.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/plain_layout_banner.h"

namespace zanu {

eng::SpriteRenderer& BannerFonStrip::Strip() {
    if (!m_strip) {
        m_strip = eng::Ref<eng::SpriteRenderer>(m_make());
        m_strip->node().setActive(false);
    }
    return *m_strip;
}

void BannerFonStrip::Place() {
    // A height of 0 or less falls back to the plain banner's strip height.
    const float h = m_height > 0 ? m_height : PlainLayoutBanner::StripHeight();
    const eng::Vec2 size{AdOverlay::ViewSize().x, h};
    AdOverlay::SetBox(Strip(), {0, StripCenter(m_gravity, size).y}, size);
}

void BannerFonStrip::SetHeight(float _height) {
    m_height = _height;
    Place();
}

void BannerFonStrip::SetFon(bool _isShow) {
    // Placed before it is shown, so it appears with the current screen width.
    Place();
    Strip().node().setActive(_isShow);
}

void BannerFonStrip::SetColor(eng::Color _color) { Strip().color = _color; }

void BannerFonStrip::SetGravity(EGravity _eGravity) {
    if (static_cast<int>(_eGravity) < 0 || static_cast<int>(_eGravity) > 5) return;
    m_gravity = _eGravity;
    Place();
}

void RewardKeepOnly::Hide() {
    if (m_unit) m_unit->OnShowing();
}

} // namespace zanu
