/*
 * Draws a banner strip from parts made once in Build and hidden until Show. Show stores the
 * loader, unit and link, and Refresh then reads the images from the loader, picks a variant and
 * places every part. The centre and size that Refresh leaves behind are also what update tests
 * taps against, so drawing and touch agree. The loader and unit are borrowed pointers, which
 * Destroy forgets.
 */
#include "sdk/ads/plain_layout_banner.h"

#include <algorithm>

#include "engine/core/node.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"
#include "sdk/ads/vari_dar.h"

namespace zanu {
namespace {
const eng::Color kStrip = eng::Color::hex(0xFFFFFF);
const eng::Color kText = eng::Color::hex(0x2B2D42);
const eng::Color kBadge = eng::Color::hex(0xFFBE0B);
} // namespace

// Coordinates have their origin mid-screen, with y running from -1 to 1. On a view 3 wide, a 1 by
// 0.2 strip at TOP_LEFT gets x = -1.5 + 0.5 = -1 and y = 1 - 0.1 = 0.9. Plain TOP and BOTTOM keep
// x at 0.
eng::Vec2 StripCenter(EGravity _eGravity, eng::Vec2 _size) {
    const eng::Vec2 view = AdOverlay::ViewSize();
    const bool top = _eGravity == EGravity::TOP || _eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::TOP_RIGHT;
    float x = 0;
    if (_eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::BOTTOM_LEFT) x = -view.x / 2 + _size.x / 2;
    if (_eGravity == EGravity::TOP_RIGHT || _eGravity == EGravity::BOTTOM_RIGHT) x = view.x / 2 - _size.x / 2;
    return {x, top ? 1 - _size.y / 2 : -1 + _size.y / 2};
}

float PlainLayoutBanner::StripHeight() {
    IVariDar* v = VariDar::_this();
    const float fraction = v ? v->BannerGetHeight() : 0.0f;
    return fraction > 0 ? 2.0f * fraction : kFallbackHeight;
}

void PlainLayoutBanner::Build() {
    eng::Node& n = node();
    // Sizes here are placeholders that Refresh replaces. The last argument is the depth, and
    // smaller values lie in front: strip 1.0, pictures and title 0.9, badge 0.8, badge text 0.7.
    m_background = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Strip", {}, {1, 1}, kStrip, 1.0f));
    m_screen = eng::Ref<eng::SpriteRenderer>(AdOverlay::Picture(n, "Screen", 0.9f));
    m_icon = eng::Ref<eng::SpriteRenderer>(AdOverlay::Picture(n, "Icon", 0.9f));
    m_single = eng::Ref<eng::SpriteRenderer>(AdOverlay::Picture(n, "Single", 0.9f));
    m_title = eng::Ref<eng::TextMesh>(AdOverlay::Label(n, "Title", {}, 0.05f, kText, eng::TextAnchor::MiddleLeft, 0.9f));
    m_badge = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Badge", {}, {1, 1}, kBadge, 0.8f));
    m_badgeText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(n, "BadgeText", {}, 0.05f, kText, eng::TextAnchor::MiddleCenter, 0.7f));
    n.setActive(false);
}

void PlainLayoutBanner::SetGravity(EGravity _eGravity) {
    // Values outside 0 to 5 are ignored and the previous gravity stays. A hidden strip just
    // remembers the new one until the next Show places it.
    if (static_cast<int>(_eGravity) < 0 || static_cast<int>(_eGravity) > 5) return;
    m_gravity = _eGravity;
    if (_isShown()) Refresh();
}

bool PlainLayoutBanner::Refresh() {
    if (!m_loader || !m_background) return false;
    const float h = StripHeight();
    const eng::Vec2 view = AdOverlay::ViewSize();
    // The width is 6.4 heights, capped by the view: a height of 0.16 gives 1.024, but a view 0.9
    // wide limits it to 0.9.
    m_size = {std::min(6.4f * h, view.x), h};
    m_center = StripCenter(m_gravity, m_size);
    const float left = m_center.x - m_size.x / 2, right = m_center.x + m_size.x / 2;
    AdOverlay::SetBox(*m_background, m_center, m_size);

    const auto icon = m_loader->GetIcon(), screen = m_loader->GetScreen(), single = m_loader->GetScreenOnly();
    // The standard variant needs both images; with either one absent, the wide image is tried
    // instead. The parts of the variant not chosen get a null picture or empty text, so nothing
    // from an earlier ad lingers.
    m_isStandard = icon && screen;
    const float screenWidth = m_size.x * 0.4f;
    AdOverlay::SetPicture(*m_screen, m_isStandard ? screen : nullptr, {left + screenWidth / 2, m_center.y},
                          {screenWidth, h});
    AdOverlay::SetPicture(*m_icon, m_isStandard ? icon : nullptr, {right - 0.5f * h, m_center.y},
                          {0.9f * h, 0.9f * h});
    AdOverlay::SetLabel(*m_title, m_isStandard ? m_loader->GetTitle() : "",
                        {left + screenWidth + 0.15f * h, m_center.y}, 0.3f * h);
    AdOverlay::SetPicture(*m_single, !m_isStandard ? single : nullptr, m_center, m_size);
    // The badge sits in the strip's top-left corner over whatever the ad shows.
    const eng::Vec2 badgeSize{0.55f * h, 0.32f * h};
    const eng::Vec2 badgeAt{left + badgeSize.x / 2, m_center.y + h / 2 - badgeSize.y / 2};
    AdOverlay::SetBox(*m_badge, badgeAt, badgeSize);
    AdOverlay::SetLabel(*m_badgeText, "AD", badgeAt, 0.24f * h);
    return m_isStandard || single;
}

void PlainLayoutBanner::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                             const std::string& _urlClick) {
    m_loader = _iOnLoaderAdUnit;
    m_unit = _iOnClientAdUnit;
    m_urlClick = _urlClick;
    // The node becomes active only if Refresh found something to draw, so an ad without usable
    // images leaves the strip hidden.
    node().setActive(Refresh());
}

void PlainLayoutBanner::Hide() { node().setActive(false); }

void PlainLayoutBanner::Destroy() {
    m_loader = nullptr;
    m_unit = nullptr;
}

void PlainLayoutBanner::update() {
    if (!m_unit || m_urlClick.empty()) return;
    for (const eng::Vec2 tap : AdOverlay::Taps()) {
        if (!AdOverlay::Inside(tap, m_center, m_size)) continue;
        m_unit->OnClicked();
        OwnAdLayouts::OpenClick(m_urlClick);
        // One click is reported per update, even when several taps land on the strip in the same
        // frame.
        return;
    }
}

} // namespace zanu
