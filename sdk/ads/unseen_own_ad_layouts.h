#pragma once
// The own-ad layouts of an SDK without its UI (the SDK's own tests): own ads are drawn only by
// the UI's layouts on its camera, so these draw nothing. They keep what they are given, so a gone
// unit is still forgotten, and they remember whether the dark background was asked for.
#include <string>

#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

class UnseenOwnAdLayouts : public IOwnAdLayouts {
public:
    static UnseenOwnAdLayouts& Instance();

    /// A layout that keeps its loader, unit and click path and shows nothing.
    class Kept : public ILayoutBanner, public ILayoutInterstitial {
    public:
        void SetGravity(EGravity) override {}
        void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                  const std::string& _urlClick) override;
        void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit, const std::string& _urlClick,
                  int _timeShow) override {
            Show(_iOnLoaderAdUnit, _iOnClientAdUnit, _urlClick);
            m_timeShow = _timeShow;
        }
        void Hide() override {}
        void Destroy() override { m_loader = nullptr; }
        void Forget();
        const IOnLoaderAdUnit* _loader() const { return m_loader; }
        const IOnClientAdUnit* _unit() const { return m_unit; }
        const std::string& _urlClick() const { return m_urlClick; }
        /// Seconds before the close button of the last full-screen ad shown would appear.
        int _timeShow() const { return m_timeShow; }

    private:
        IOnLoaderAdUnit* m_loader = nullptr;
        IOnClientAdUnit* m_unit = nullptr;
        std::string m_urlClick;
        int m_timeShow = 0;
    };
    class NoFon : public ILayoutBannerFon {
    public:
        void SetHeight(float) override {}
        void SetFon(bool) override {}
        void SetColor(eng::Color) override {}
        void SetGravity(EGravity) override {}
    };

    ILayoutBanner& Banner() override { return m_banner; }
    ILayoutInterstitial& Interstitial() override { return m_interstitial; }
    ILayoutInterstitial& Reward() override { return m_reward; }
    ILayoutBannerFon& BannerFon() override { return m_fon; }
    void SetFullDarkScreen(bool _isActive) override { m_isDark = _isActive; }
    void SetFullScreenBlockers(bool) override {}
    void SetDeviceBannerBlockers(bool) override {}
    void Forget(const IOnClientAdUnit* _unit) override;

    const Kept& _banner() const { return m_banner; }
    const Kept& _interstitial() const { return m_interstitial; }
    bool _isDarkScreen() const { return m_isDark; }

private:
    Kept m_banner, m_interstitial, m_reward;
    NoFon m_fon;
    bool m_isDark = false;
};

} // namespace zanu
