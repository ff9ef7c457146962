#pragma once
// What the desktop plug-in's simulated networks put on screen, over the game
// and the SDK's own layers (a device's ad views lie over the application):
// a test banner strip and a full-screen test card, both titled "TEST AD" and
// carrying the SDK's ad marker (its caption, size rule and colours). The card's close button appears after the close delay (at most
// 5 s) and is larger than the smallest touch target of the game's art; a
// rewarded card counts down the watching time and reports the reward when it
// is over. Main thread only.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/ad_types.h"

namespace zanu {

class DesktopAdView : public eng::Component {
public:
    static constexpr int kLayer = 29;
    static constexpr float kDepth = 100;
    static constexpr float kCloseSize = 0.26f;

    /// The view of the current world, made on first use.
    static DesktopAdView& Get();
    /// The view if it exists (no creation).
    static DesktopAdView* Find();

    /// `_owner` names the unit; Hide and Close of another owner leave the view alone.
    void ShowBanner(const void* _owner, const std::string& _label, EGravity _eGravity, std::function<void()> _onClick);
    void HideBanner(const void* _owner);
    void SetBannerGravity(const void* _owner, EGravity _eGravity);

    struct Card {
        std::string title;    ///< "TEST AD"
        std::string subtitle; ///< network and kind
        int closeDelaySeconds = 3;
        int rewardSeconds = 0; ///< 0: not a rewarded ad
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };
    void ShowCard(const void* _owner, Card _card);
    /// Removes the card without reporting (the unit was destroyed).
    void DropCard(const void* _owner);

    bool _isBannerShown() const;
    /// The markers' plates (for their size and place).
    const eng::SpriteRenderer* _bannerMarker() const { return m_bannerBadge.get(); }
    const eng::SpriteRenderer* _cardMarker() const { return m_cardBadge.get(); }
    const eng::TextMesh* _cardMarkerCaption() const { return m_cardBadgeText.get(); }
    /// The text of the banner strip (names the network).
    std::string _bannerLabel() const { return m_bannerText ? m_bannerText->text : std::string(); }
    bool _isCardShown() const;
    bool _isCloseShown() const;
    /// Screen pixels (origin bottom-left) of the close button's and the banner's centres.
    eng::Vec2 CloseScreenPoint() const;
    eng::Vec2 BannerScreenPoint() const;
    /// The banner strip as drawn, in screen pixels (origin bottom-left).
    eng::Rect BannerScreenRect() const;
    /// Height of the banner slot in screen pixels for a screen height (a tenth of it).
    static float BannerSlotPixels(int _screenHeight) { return 0.1f * static_cast<float>(_screenHeight); }

protected:
    void update() override;

private:
    void Build();
    void PlaceBanner();
    void PlaceCard();
    void CloseCard();
    static eng::Vec2 ToScreen(eng::Vec2 _overlayPoint);
    /// Lays a marker out with its top-left corner at `_topLeft`.
    static void PlaceMarker(eng::SpriteRenderer& _rim, eng::SpriteRenderer& _plate, eng::TextMesh& _caption,
                            eng::Vec2 _topLeft);

    const void* m_bannerOwner = nullptr;
    const void* m_cardOwner = nullptr;
    EGravity m_gravity = EGravity::BOTTOM;
    std::function<void()> m_onBannerClick;
    Card m_card;
    float m_elapsed = 0;
    bool m_rewardGiven = false;
    eng::Vec2 m_bannerCenter, m_bannerSize;
    /// The screen size the banner and the card were last laid out for.
    int m_laidWidth = 0, m_laidHeight = 0;
    eng::Ref<eng::Node> m_banner, m_cardNode;
    eng::Ref<eng::SpriteRenderer> m_bannerFrame, m_bannerStrip, m_bannerBadgeRim, m_bannerBadge, m_cardDim, m_cardBack,
        m_close, m_cardBadgeRim, m_cardBadge;
    eng::Ref<eng::TextMesh> m_bannerText, m_bannerBadgeText, m_cardTitle, m_cardSubtitle, m_cardInfo, m_closeText,
        m_cardBadgeText;
};

} // namespace zanu
