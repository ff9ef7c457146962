#pragma once
// The own-ad layouts of the SDK's UI, as the ads side reaches them: the banner, interstitial and
// reward layouts (each made on the first use of its ad type and kept), the banner background of
// Layouts, the full-screen dark background of Layouts and the touch blockers. Layouts::Init
// installs it as the OwnAdLayouts provider; Layouts::Release takes it out again.
#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

class UiOwnAdLayouts : public IOwnAdLayouts {
public:
    /// The one provider (made once, kept for the run).
    static UiOwnAdLayouts& Instance();
    /// The UI going away: every layout forgets its loader and unit, reporting nothing.
    static void Release();

    ILayoutBanner& Banner() override;
    ILayoutInterstitial& Interstitial() override;
    ILayoutInterstitial& Reward() override;
    ILayoutBannerFon& BannerFon() override;
    void SetFullDarkScreen(bool _isActive) override;
    void SetFullScreenBlockers(bool _status) override;
    void SetDeviceBannerBlockers(bool _status) override;
    void Forget(const IOnClientAdUnit* _unit) override;

    /// Whether the dark background of Layouts is on screen.
    bool _isDarkScreen() const;

private:
    UiOwnAdLayouts() = default;
};

} // namespace zanu
