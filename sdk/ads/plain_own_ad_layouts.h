#pragma once
// The SDK's own plain placement of own ads, used until the SDK's UI installs
// its layouts: banner, banner background strip and interstitial drawn on an
// overlay camera of their own over the game, and the dark background behind
// full-screen ads. It has no touch blockers: the game's touch is off while a
// full-screen ad is up. Own rewarded ads are not shown (their loads fail, see
// LoaderReward), so the reward layout only keeps what it is given.
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "sdk/ads/banner_fon_strip.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/plain_layout_banner.h"
#include "sdk/ads/plain_layout_interstitial.h"

namespace zanu {

class PlainOwnAdLayouts : public IOwnAdLayouts {
public:
    /// The overlay's layer and camera depth (over the game's cameras, under the device's ads).
    static constexpr int kLayer = 28;
    static constexpr float kDepth = 50;

    static PlainOwnAdLayouts& Instance();

    ILayoutBanner& Banner() override { return BannerLayout(); }
    ILayoutInterstitial& Interstitial() override { return InterstitialLayout(); }
    ILayoutInterstitial& Reward() override { return m_reward; }
    ILayoutBannerFon& BannerFon() override { return m_fon; }
    void SetFullDarkScreen(bool _isActive) override;
    void SetFullScreenBlockers(bool) override {}
    void Forget(const IOnClientAdUnit* _unit) override;

    PlainLayoutBanner& BannerLayout();
    PlainLayoutInterstitial& InterstitialLayout();
    bool _isDarkScreen() const;
    bool _isFonShown() const { return m_fon._isShown(); }

private:
    PlainOwnAdLayouts();
    eng::Node& Root();

    eng::Ref<eng::Node> m_root;
    eng::Ref<PlainLayoutBanner> m_banner;
    eng::Ref<PlainLayoutInterstitial> m_interstitial;
    eng::Ref<eng::SpriteRenderer> m_dark;
    BannerFonStrip m_fon;
    RewardKeepOnly m_reward;
};

} // namespace zanu
