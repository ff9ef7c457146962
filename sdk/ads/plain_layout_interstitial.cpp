/*
 * Shows a full-screen ad card with a countdown that unlocks its close button. Build makes the
 * parts once, Show fills them through SetSprites and starts the countdown, and update advances it
 * and turns taps into a close or a click. Positions come from the current view, with one
 * arrangement for portrait and one for landscape. The unit pointer decides who hears events, so
 * the order in which it is cleared and Hide is called matters.
 */
#include "sdk/ads/plain_layout_interstitial.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"

namespace zanu {
namespace {
const eng::Color kCard = eng::Color::hex(0xFFF8E7);
const eng::Color kText = eng::Color::hex(0x2B2D42);
const eng::Color kBadge = eng::Color::hex(0xFFBE0B);
const eng::Color kInstall = eng::Color::hex(0x06D6A0);
const eng::Color kClose = eng::Color::hex(0x2B2D42);
const eng::Color kWhite = eng::Color::hex(0xFFFFFF);
} // namespace

void PlainLayoutInterstitial::Build() {
    eng::Node& n = node();
    // Smaller depths lie in front: card 0.0, pictures and install button -0.1, button text -0.2,
    // badge and close button -0.3, their texts -0.4. The badge and close button therefore stay
    // visible over the screenshot.
    m_background = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Card", {}, {1, 1}, kCard, 0.0f));
    m_screen = eng::Ref<eng::SpriteRenderer>(AdOverlay::Picture(n, "Screen", -0.1f));
    m_icon = eng::Ref<eng::SpriteRenderer>(AdOverlay::Picture(n, "Icon", -0.1f));
    m_title = eng::Ref<eng::TextMesh>(AdOverlay::Label(n, "Title", {}, 0.1f, kText, eng::TextAnchor::MiddleLeft, -0.1f));
    m_description =
        eng::Ref<eng::TextMesh>(AdOverlay::Label(n, "Description", {}, 0.06f, kText, eng::TextAnchor::MiddleLeft, -0.1f));
    m_install = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Install", {}, {1, 1}, kInstall, -0.1f));
    m_installText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(n, "InstallText", {}, 0.09f, kWhite, eng::TextAnchor::MiddleCenter, -0.2f));
    m_badge = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Badge", {}, {1, 1}, kBadge, -0.3f));
    m_badgeText =
        eng::Ref<eng::TextMesh>(AdOverlay::Label(n, "BadgeText", {}, 0.07f, kText, eng::TextAnchor::MiddleCenter, -0.4f));
    m_close = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(n, "Close", {}, {1, 1}, kClose, -0.3f));
    m_closeText =
        eng::Ref<eng::TextMesh>(AdOverlay::Label(n, "CloseText", {}, 0.14f, kWhite, eng::TextAnchor::MiddleCenter, -0.4f));
    n.setActive(false);
}

// The button keeps a 0.05 margin from the top and right edges. With a view 3.5 wide, x = 1.75 -
// 0.05 - 0.13 = 1.57 and y = 1 - 0.05 - 0.13 = 0.82.
eng::Vec2 PlainLayoutInterstitial::_closeCenter() const {
    const eng::Vec2 view = AdOverlay::ViewSize();
    return {view.x / 2 - 0.05f - kCloseSize / 2, 1 - 0.05f - kCloseSize / 2};
}

bool PlainLayoutInterstitial::IsPortrait() {
    const eng::Vec2 view = AdOverlay::ViewSize();
    return view.x < view.y;
}

eng::Vec2 PlainLayoutInterstitial::_installCenter() const {
    if (IsPortrait()) return {0, -0.8f};
    const eng::Vec2 view = AdOverlay::ViewSize();
    return {view.x / 2 - 0.45f, -0.7f};
}

// Fills the card from the loader and returns false before touching any part if the loader, the
// icon or the screenshot is missing. Unlike the banner, the card has no single-image variant.
bool PlainLayoutInterstitial::SetSprites() {
    if (!m_loader || !m_background) return false;
    const auto icon = m_loader->GetIcon(), screen = m_loader->GetScreen();
    if (!icon || !screen) return false;
    const eng::Vec2 view = AdOverlay::ViewSize();
    const float left = -view.x / 2;
    AdOverlay::SetBox(*m_background, {}, view);
    if (IsPortrait()) {
        // A narrow screen: everything in one column, the install button at the bottom.
        AdOverlay::SetPicture(*m_screen, screen, {0, 0.3f}, {view.x * 0.94f, 0.7f});
        AdOverlay::SetPicture(*m_icon, icon, {0, -0.28f}, {0.36f, 0.36f});
        // The anchor decides what the label position means: the middle of the text in one column,
        // its left end beside the icon in landscape. It is set on each pass because the
        // orientation may have changed since the last one.
        m_title->anchor = m_description->anchor = eng::TextAnchor::MiddleCenter;
        AdOverlay::SetLabel(*m_title, m_loader->GetTitle(), {0, -0.54f}, 0.08f);
        AdOverlay::SetLabel(*m_description, m_loader->GetDescription(), {0, -0.64f}, 0.05f);
    } else {
        AdOverlay::SetPicture(*m_screen, screen, {0, 0.3f}, {view.x * 0.9f, 1.15f});
        AdOverlay::SetPicture(*m_icon, icon, {left + 0.35f, -0.7f}, {0.42f, 0.42f});
        m_title->anchor = m_description->anchor = eng::TextAnchor::MiddleLeft;
        AdOverlay::SetLabel(*m_title, m_loader->GetTitle(), {left + 0.65f, -0.6f}, 0.1f);
        AdOverlay::SetLabel(*m_description, m_loader->GetDescription(), {left + 0.65f, -0.78f}, 0.06f);
    }
    // The same 0.6 by 0.24 size is repeated in the tap test in update; change both together, or
    // the touch area will no longer match the drawn button.
    AdOverlay::SetBox(*m_install, _installCenter(), {0.6f, 0.24f});
    AdOverlay::SetLabel(*m_installText, "Install", _installCenter(), 0.09f);
    const eng::Vec2 badgeAt{left + 0.17f, 0.92f};
    AdOverlay::SetBox(*m_badge, badgeAt, {0.24f, 0.11f});
    AdOverlay::SetLabel(*m_badgeText, "AD", badgeAt, 0.07f);
    AdOverlay::SetBox(*m_close, _closeCenter(), {kCloseSize, kCloseSize});
    // The text starts empty because ShowCountdown writes the number or the X right after this in
    // Show.
    AdOverlay::SetLabel(*m_closeText, "", _closeCenter(), 0.14f);
    return true;
}

void PlainLayoutInterstitial::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                                   const std::string& _urlClick, int _timeShow) {
    m_loader = _iOnLoaderAdUnit;
    m_unit = _iOnClientAdUnit;
    m_urlClick = _urlClick;
    // Without both images the card is not activated and no countdown starts.
    if (!SetSprites()) return;
    node().setActive(true);
    if (_timeShow > 0) {
        m_countdown = _timeShow;
        // Clearing the leftover fraction gives the new countdown a full first second.
        m_tick = 0;
    }
    ShowCountdown();
}

void PlainLayoutInterstitial::ShowCountdown() {
    if (!m_closeText) return;
    m_closeText->text = m_countdown > 0 ? std::to_string(m_countdown) : "X";
}

void PlainLayoutInterstitial::Hide() {
    // Releasing the sprites lets go of the ad's textures here, while the loader keeps its own
    // references until it drops them.
    if (m_screen) m_screen->sprite.reset();
    if (m_icon) m_icon->sprite.reset();
    node().setActive(false);
    if (m_unit) m_unit->OnShowing();
}

void PlainLayoutInterstitial::Destroy() {
    m_loader = nullptr;
    m_unit = nullptr;
}

// Closing reports OnClosed, then OnShowing through Hide, then OnDestroy. Hide must run while
// m_unit is still set, or OnShowing would be lost. The local copy keeps the unit reachable after
// m_unit is cleared, and a repeated close then returns at once.
void PlainLayoutInterstitial::OnClosed() {
    IOnClientAdUnit* unit = m_unit;
    if (!unit) return;
    unit->OnClosed();
    Hide();
    m_unit = nullptr;
    unit->OnDestroy();
}

void PlainLayoutInterstitial::update() {
    if (m_countdown > 0) {
        // Unscaled time keeps the countdown running while the game's time scale is 0.
        m_tick += eng::Time::current().unscaledDeltaTime;
        // A long frame can take off several seconds, and the remainder is carried over. From 3, a
        // frame of 2.5 s leaves the countdown at 1 and the tick at 0.5.
        while (m_tick > 1 && m_countdown > 0) {
            m_tick -= 1;
            --m_countdown;
        }
        ShowCountdown();
    }
    for (const eng::Vec2 tap : AdOverlay::Taps()) {
        // The close button is tested before the ad, so a tap where it overlaps the screenshot
        // closes the card instead of opening the link. While the countdown runs, such a tap is
        // handled like any other.
        if (_isCloseEnabled() && AdOverlay::Inside(tap, _closeCenter(), {kCloseSize, kCloseSize})) return OnClosed();
        const bool onAd = AdOverlay::Hit(*m_screen, tap) || AdOverlay::Hit(*m_icon, tap) ||
                          AdOverlay::Inside(tap, _installCenter(), {0.6f, 0.24f});
        if (onAd && m_unit && !m_urlClick.empty()) {
            m_unit->OnClicked();
            OwnAdLayouts::OpenClick(m_urlClick);
            return;
        }
    }
}

} // namespace zanu
