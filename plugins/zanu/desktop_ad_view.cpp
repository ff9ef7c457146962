#include "plugins/zanu/desktop_ad_view.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ui/ad_marker.h"

namespace zanu {
namespace {
// Below the SDK's own overlay, far from every game view.
constexpr float kOverlayY = -2000;
eng::Ref<DesktopAdView> g_view;

const eng::Color kBannerColor = eng::Color::hex(0xFFFFFF);
const eng::Color kCardColor = eng::Color::hex(0x3A4A6B);
const eng::Color kInk = eng::Color::hex(0x2B2D42);
const eng::Color kWhite = eng::Color::hex(0xFFFFFF);
const eng::Color kClose = eng::Color::hex(0xE63946);
} // namespace

// Builds the view when there is none, so the reference returned is ready for use; Find only looks
// and may give null.
DesktopAdView& DesktopAdView::Get() {
    if (!g_view) {
        eng::Node* root = AdOverlay::Build("DesktopAds", kLayer, kDepth, kOverlayY);
        auto* view = root->add<DesktopAdView>();
        view->Build();
        g_view = eng::Ref<DesktopAdView>(view);
    }
    return *g_view;
}

DesktopAdView* DesktopAdView::Find() { return g_view.get(); }

// Boxes start at unit size and labels empty, because the real geometry comes from PlaceBanner and
// PlaceCard. The last number of each part is its depth, falling from back to front: frame 1.05,
// strip 1.0, label 0.9. The card's parts run from 0.1 down to -0.3, below all of the banner's, so
// an open card lies over the banner.
void DesktopAdView::Build() {
    eng::Node& root = node();
    eng::Node* banner = root.createChild("TestBanner");
    banner->setLayer(kLayer);
    m_banner = eng::Ref<eng::Node>(banner);
    // A white strip in an ink frame: it reads as a banner, not as part of the scene under it.
    m_bannerFrame = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*banner, "Frame", {}, {1, 1}, kInk, 1.05f));
    m_bannerStrip = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*banner, "Strip", {}, {1, 1}, kBannerColor, 1.0f));
    m_bannerText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*banner, "Label", {}, 0.05f, kInk, eng::TextAnchor::MiddleCenter, 0.9f));
    m_bannerBadgeRim =
        eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*banner, "BadgeRim", {}, {1, 1}, AdMarker::kInk, 0.9f));
    m_bannerBadge = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*banner, "Badge", {}, {1, 1}, AdMarker::kPlate, 0.85f));
    m_bannerBadgeText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*banner, "BadgeText", {}, 0.05f, AdMarker::kInk, eng::TextAnchor::MiddleCenter, 0.8f));
    banner->setActive(false);

    eng::Node* card = root.createChild("TestCard");
    card->setLayer(kLayer);
    m_cardNode = eng::Ref<eng::Node>(card);
    m_cardDim = eng::Ref<eng::SpriteRenderer>(
        AdOverlay::Box(*card, "Dim", {}, {1, 1}, eng::Color{0.0f, 0.0f, 0.0f, 0.6f}, 0.1f));
    m_cardBack = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*card, "Card", {}, {1, 1}, kCardColor, 0.0f));
    m_cardTitle = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*card, "Title", {}, 0.3f, kWhite, eng::TextAnchor::MiddleCenter, -0.1f));
    m_cardSubtitle = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*card, "Subtitle", {}, 0.1f, kWhite, eng::TextAnchor::MiddleCenter, -0.1f));
    m_cardInfo = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*card, "Info", {}, 0.08f, kWhite, eng::TextAnchor::MiddleCenter, -0.1f));
    m_cardBadgeRim = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*card, "BadgeRim", {}, {1, 1}, AdMarker::kInk, -0.2f));
    m_cardBadge = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*card, "Badge", {}, {1, 1}, AdMarker::kPlate, -0.25f));
    m_cardBadgeText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*card, "BadgeText", {}, 0.07f, AdMarker::kInk, eng::TextAnchor::MiddleCenter, -0.3f));
    m_close = eng::Ref<eng::SpriteRenderer>(AdOverlay::Box(*card, "Close", {}, {1, 1}, kClose, -0.2f));
    m_closeText = eng::Ref<eng::TextMesh>(
        AdOverlay::Label(*card, "CloseText", {}, 0.14f, kWhite, eng::TextAnchor::MiddleCenter, -0.3f));
    card->setActive(false);
}

void DesktopAdView::PlaceBanner() {
    // Pixels become view units on a view 2 units high: a 100 pixel slot on a 1000 pixel screen
    // gives 0.2. The lower bound of 1 avoids dividing by zero.
    const float h = 2.0f * BannerSlotPixels(eng::Screen::height()) / static_cast<float>(std::max(1, eng::Screen::height()));
    // The whole banner slot the plug-in reports, as a device's banner view fills it: the SDK's
    // touch blockers cover that slot, so the game takes no tap on the test banner.
    m_bannerSize = {AdOverlay::ViewSize().x, h};
    m_bannerCenter = StripCenter(m_gravity, m_bannerSize);
    AdOverlay::SetBox(*m_bannerFrame, m_bannerCenter, m_bannerSize);
    // Being 0.02 smaller each way leaves 0.01 of the frame showing on every side.
    AdOverlay::SetBox(*m_bannerStrip, m_bannerCenter, {m_bannerSize.x - 0.02f, m_bannerSize.y - 0.02f});
    const eng::Vec2 topLeft{m_bannerCenter.x - m_bannerSize.x / 2 + 0.01f, m_bannerCenter.y + h / 2 - 0.01f};
    PlaceMarker(*m_bannerBadgeRim, *m_bannerBadge, *m_bannerBadgeText, topLeft);
    // Read only after PlaceMarker has sized the badge. The label is centred, so taking off 2.4
    // badge widths keeps 1.2 free at each end and the text clear of the badge.
    const float markerWidth = m_bannerBadge->node().localScale().x;
    AdOverlay::SetLabel(*m_bannerText, m_bannerText->text, m_bannerCenter, 0.32f * h, m_bannerSize.x - 2.4f * markerWidth);
    // Remembered so that update can tell when the screen size no longer matches the layout.
    m_laidWidth = eng::Screen::width();
    m_laidHeight = eng::Screen::height();
}

// The caption is set twice: first to give it the text size its width is measured at, then at the
// centre that follows from that width. The given corner is the rim's outer one, and the rim is
// wider than the plate by its share on both sides.
void DesktopAdView::PlaceMarker(eng::SpriteRenderer& _rim, eng::SpriteRenderer& _plate, eng::TextMesh& _caption,
                                eng::Vec2 _topLeft) {
    const float h = AdMarker::Height(eng::Screen::height());
    const std::string text = AdMarker::Caption();
    AdOverlay::SetLabel(_caption, text, {}, AdMarker::kCaptionShare * h);
    const eng::Vec2 plate = AdMarker::PlateSize(_caption.measureWidth(text), h);
    const float rim = 2 * AdMarker::kRimShare * h;
    const eng::Vec2 center{_topLeft.x + (plate.x + rim) / 2, _topLeft.y - (plate.y + rim) / 2};
    AdOverlay::SetBox(_rim, center, {plate.x + rim, plate.y + rim});
    AdOverlay::SetBox(_plate, center, plate);
    AdOverlay::SetLabel(_caption, text, center, AdMarker::kCaptionShare * h);
}

// A new owner simply takes the banner over, and the earlier owner's later calls are then ignored.
// Gravity and text are stored first because PlaceBanner reads both.
void DesktopAdView::ShowBanner(const void* _owner, const std::string& _label, EGravity _eGravity,
                               std::function<void()> _onClick) {
    m_bannerOwner = _owner;
    m_gravity = _eGravity;
    m_onBannerClick = std::move(_onClick);
    m_bannerText->text = _label;
    PlaceBanner();
    m_banner->setActive(true);
}

void DesktopAdView::HideBanner(const void* _owner) {
    // A late call from an owner already replaced must not hide the newer banner.
    if (_owner != m_bannerOwner) return;
    m_banner->setActive(false);
    m_bannerOwner = nullptr;
    m_onBannerClick = nullptr;
}

void DesktopAdView::SetBannerGravity(const void* _owner, EGravity _eGravity) {
    if (_owner != m_bannerOwner) return;
    m_gravity = _eGravity;
    PlaceBanner();
}

// Replaces any card that is up without calling that card's callbacks. The clock and the reward
// flag start afresh, and m_card must be filled before PlaceCard reads its texts.
void DesktopAdView::ShowCard(const void* _owner, Card _card) {
    m_cardOwner = _owner;
    m_card = std::move(_card);
    m_elapsed = 0;
    m_rewardGiven = false;
    m_cardInfo->text.clear();
    m_closeText->text = m_card.closeDelaySeconds > 0 ? std::to_string(m_card.closeDelaySeconds) : "X";
    PlaceCard();
    m_cardNode->setActive(true);
}

void DesktopAdView::PlaceCard() {
    // A card over the dimmed screen, as a device's test ads look: the game stays visible around it.
    const eng::Vec2 view = AdOverlay::ViewSize();
    const eng::Vec2 card{view.x * 0.9f, 1.8f};
    const float textWidth = card.x - 0.1f;
    AdOverlay::SetBox(*m_cardDim, {}, view);
    AdOverlay::SetBox(*m_cardBack, {}, card);
    AdOverlay::SetLabel(*m_cardTitle, m_card.title, {0, 0.25f}, 0.3f, textWidth);
    AdOverlay::SetLabel(*m_cardSubtitle, m_card.subtitle, {0, -0.1f}, 0.1f, textWidth);
    // The current text is passed back in, so laying out again after a resize keeps the countdown
    // on show.
    AdOverlay::SetLabel(*m_cardInfo, m_cardInfo->text, {0, -0.35f}, 0.08f);
    PlaceMarker(*m_cardBadgeRim, *m_cardBadge, *m_cardBadgeText, {-card.x / 2 + 0.05f, card.y / 2 - 0.05f});
    // The button's centre: its outer edges stay 0.05 inside the card's top right corner.
    const eng::Vec2 closeAt{card.x / 2 - 0.05f - kCloseSize / 2, card.y / 2 - 0.05f - kCloseSize / 2};
    AdOverlay::SetBox(*m_close, closeAt, {kCloseSize, kCloseSize});
    AdOverlay::SetLabel(*m_closeText, m_closeText->text, closeAt, 0.14f);
    m_laidWidth = eng::Screen::width();
    m_laidHeight = eng::Screen::height();
}

// Takes the card down silently, without onClosed, unlike CloseCard.
void DesktopAdView::DropCard(const void* _owner) {
    if (_owner != m_cardOwner) return;
    m_cardNode->setActive(false);
    m_cardOwner = nullptr;
    m_card = {};
}

bool DesktopAdView::_isBannerShown() const { return m_banner && m_banner->activeSelf(); }
bool DesktopAdView::_isCardShown() const { return m_cardNode && m_cardNode->activeSelf(); }
// Uses the same clock as the caption: with a delay of 5 the button works from 5 seconds on, just
// when the number gives way to the X.
bool DesktopAdView::_isCloseShown() const {
    return _isCardShown() && m_elapsed >= static_cast<float>(m_card.closeDelaySeconds);
}

// View units have their origin in the middle of the screen: with a view 3.2 wide and 800 pixels, x
// = 0.8 gives 0.75 of the width, or 600.
eng::Vec2 DesktopAdView::ToScreen(eng::Vec2 p) {
    const eng::Vec2 view = AdOverlay::ViewSize();
    return {(p.x / view.x + 0.5f) * static_cast<float>(eng::Screen::width()),
            (p.y / view.y + 0.5f) * static_cast<float>(eng::Screen::height())};
}

eng::Vec2 DesktopAdView::CloseScreenPoint() const {
    const eng::Vec3 p = m_close ? m_close->node().localPosition() : eng::Vec3{};
    return ToScreen({p.x, p.y});
}

eng::Vec2 DesktopAdView::BannerScreenPoint() const { return ToScreen(m_bannerCenter); }

eng::Rect DesktopAdView::BannerScreenRect() const {
    const eng::Vec2 low = ToScreen(m_bannerCenter - m_bannerSize * 0.5f), high = ToScreen(m_bannerCenter + m_bannerSize * 0.5f);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The callback is moved out and the state cleared before it runs, so it may show another card at
// once without that card being wiped here.
void DesktopAdView::CloseCard() {
    auto onClosed = std::move(m_card.onClosed);
    m_cardNode->setActive(false);
    m_cardOwner = nullptr;
    m_card = {};
    if (onClosed) onClosed();
}

void DesktopAdView::update() {
    // The window was resized (or turned): what is up is laid out again, so it stays on the screen
    // and its close button within reach.
    if (eng::Screen::width() != m_laidWidth || eng::Screen::height() != m_laidHeight) {
        if (_isBannerShown()) PlaceBanner();
        if (_isCardShown()) PlaceCard();
    }
    if (_isCardShown()) {
        // Unscaled time keeps the countdown running while the game's time is slowed or paused.
        m_elapsed += eng::Time::current().unscaledDeltaTime;
        // Rounded up, so with a delay of 5 the caption reads 1 at 4.2 seconds and turns to X only
        // when nothing is left.
        const int closeLeft = static_cast<int>(std::ceil(static_cast<float>(m_card.closeDelaySeconds) - m_elapsed));
        m_closeText->text = closeLeft > 0 ? std::to_string(closeLeft) : "X";
        if (m_card.rewardSeconds > 0) {
            const int left = static_cast<int>(std::ceil(static_cast<float>(m_card.rewardSeconds) - m_elapsed));
            if (left > 0) {
                m_cardInfo->text = "Reward in " + std::to_string(left) + " s";
            } else {
                m_cardInfo->text = "Reward earned";
                // This branch is reached on every frame after the reward time, and the flag limits
                // the reward to once per ShowCard. The reward does not wait for the card to close,
                // and a card closed earlier gives none.
                if (!m_rewardGiven) {
                    m_rewardGiven = true;
                    if (m_card.onRewarded) m_card.onRewarded();
                }
            }
        }
    }
    // The first tap that acts ends the loop, since its callback may change what is on show. While
    // a card is up the banner takes no taps, even before the close button works.
    for (const eng::Vec2 tap : AdOverlay::Taps()) {
        if (_isCloseShown() && AdOverlay::Hit(*m_close, tap)) return CloseCard();
        if (!_isCardShown() && _isBannerShown() && AdOverlay::Inside(tap, m_bannerCenter, m_bannerSize) &&
            m_onBannerClick)
            return m_onBannerClick();
    }
}

} // namespace zanu
