#pragma once
// The interstitial scenario. Every show request gets exactly one closed
// callback, posted to the main thread: at once when no ad can be shown, when
// the ad is closed, or when a ready ad fails to show. The before callback
// hears true before an ad goes up and false when that ad (or its failed
// show) is over.
#include "sdk/ads/ad_types.h"
#include "sdk/ads/scenario.h"

namespace zanu {

class ScenarioInterstitial : public Scenario {
public:
    explicit ScenarioInterstitial(eng::Component* _host);

    static ScenarioInterstitial* _this();
    static ScenarioInterstitial* Create(eng::Component* _host);
    static void Release();

    EAdUnitStatus IsReady() const { return mc_adUnitLoader._eAdUnitStatus(); }
    void Show(DL_OnInterstitialBeforeShow _onBefore, DL_OnInterstitialClosed _onClosed);
    /// The shown interstitial was closed and destroyed.
    void Destroy();

    long long _timeShowingLast() const { return m_timeShowingLast; }
    /// An ad of an earlier request is on screen.
    bool _isShowingAd() const { return m_showing.has_value(); }

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                         const AdUnitIds* _adUnits) override;

private:
    struct Request {
        DL_OnInterstitialBeforeShow before;
        DL_OnInterstitialClosed closed;
    };
    /// Posts the end of a request: before(false) when its ad went up, then closed(status).
    static void Report(Request _request, bool _wasShown, EAdUnitStatus _status);
    /// The screen as it was before the ad: dark cover off, blockers off, banner back.
    void RestoreScreen();

    long long m_timeShowingLast = -999;
    std::optional<Request> m_showing;
};

} // namespace zanu
