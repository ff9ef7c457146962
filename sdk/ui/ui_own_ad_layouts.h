#pragma once
// The own-ad layouts on the SDK's UI camera: the banner, its background strip and the
// interstitial drawn under the Layouts camera, the full-screen dark background of Layouts,
// and the touch blockers switched with them (the banner's pair follows its shows, hides and
// gravity, so a tap on an own banner does not reach the game). Layouts::Init installs it as
// the OwnAdLayouts provider; Layouts::Release takes it out again.
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "sdk/ads/banner_fon_strip.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/plain_layout_banner.h"
#include "sdk/ads/plain_layout_interstitial.h"

namespace eng {
class Node;
}

namespace zanu {

class UiOwnAdLayouts : public IOwnAdLayouts {
public:
    /// z offsets under the UI camera: the interstitial in front of the banner, both in front of
    /// the dark background, the strip behind the banner.
    static constexpr float kInterstitialZ = 3, kBannerZ = 4, kFonZ = 5.5f;

    /// The one provider (made once, kept for the run).
    static UiOwnAdLayouts& Instance();

    /// Attaches to a new UI camera node (the layouts made for an earlier one are forgotten).
    void Attach(eng::Node* _cameraNode);
    /// The UI going away: every layout hides and forgets its loader and unit, reporting nothing.
    void Detach();

    ILayoutBanner& Banner() override { return m_bannerWithBlockers; }
    ILayoutInterstitial& Interstitial() override { return InterstitialLayout(); }
    ILayoutInterstitial& Reward() override { return m_reward; }
    ILayoutBannerFon& BannerFon() override { return m_fon; }
    void SetFullDarkScreen(bool _isActive) override;
    void SetFullScreenBlockers(bool _status) override;
    void Forget(const IOnClientAdUnit* _unit) override;

    PlainLayoutBanner& BannerLayout();
    PlainLayoutInterstitial& InterstitialLayout();
    bool _isDarkScreen() const { return m_isDark; }
    bool _isFonShown() const { return m_fon._isShown(); }

private:
    /// The banner with the touch blockers switched alongside it.
    class BannerWithBlockers : public ILayoutBanner {
    public:
        explicit BannerWithBlockers(UiOwnAdLayouts& _owner) : m_owner(_owner) {}
        void SetGravity(EGravity _eGravity) override;
        void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                  const std::string& _urlClick) override;
        void Hide() override;
        void Destroy() override { m_owner.BannerLayout().Destroy(); }

    private:
        UiOwnAdLayouts& m_owner;
    };
    UiOwnAdLayouts();
    eng::Node& Root();
    eng::Node& Child(const char* _name, float _z);

    eng::Ref<eng::Node> m_cameraNode;
    eng::Ref<PlainLayoutBanner> m_banner;
    eng::Ref<PlainLayoutInterstitial> m_interstitial;
    BannerWithBlockers m_bannerWithBlockers;
    BannerFonStrip m_fon;
    RewardKeepOnly m_reward;
    bool m_isDark = false;
};

} // namespace zanu
