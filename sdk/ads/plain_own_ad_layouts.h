#pragma once
// The SDK's own plain placement of own ads, used until the SDK's UI installs
// its layouts: banner, banner background strip and interstitial drawn on an
// overlay camera of their own over the game, and the dark background behind
// full-screen ads. It has no touch blockers: the game's touch is off while a
// full-screen ad is up. Own rewarded ads are not shown (their loads fail, see
// LoaderReward), so the reward layout only keeps what it is given.
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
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
    bool _isFonShown() const;

private:
    class Fon : public ILayoutBannerFon {
    public:
        explicit Fon(PlainOwnAdLayouts& _owner) : m_owner(_owner) {}
        void SetHeight(float _height) override;
        void SetFon(bool _isShow) override;
        void SetColor(eng::Color _color) override;
        void SetGravity(EGravity _eGravity) override;
        void Place();
        eng::Ref<eng::SpriteRenderer> m_strip;

    private:
        PlainOwnAdLayouts& m_owner;
        float m_height = 0;
        EGravity m_gravity = EGravity::BOTTOM;
    };
    class KeepOnly : public ILayoutInterstitial {
    public:
        void Show(IOnLoaderAdUnit*, IOnClientAdUnit* _iOnClientAdUnit, const std::string&, int) override {
            m_unit = _iOnClientAdUnit;
        }
        void Hide() override;
        void Destroy() override { m_unit = nullptr; }
        IOnClientAdUnit* m_unit = nullptr;
    };

    PlainOwnAdLayouts() : m_fon(*this) {}
    eng::Node& Root();
    eng::SpriteRenderer& FonStrip();

    eng::Ref<eng::Node> m_root;
    eng::Ref<PlainLayoutBanner> m_banner;
    eng::Ref<PlainLayoutInterstitial> m_interstitial;
    eng::Ref<eng::SpriteRenderer> m_dark;
    Fon m_fon;
    KeepOnly m_reward;
};

} // namespace zanu
