/*
 * Carries one interstitial request at a time from the game's call to its closed callback. Show
 * turns a request away when an ad is up, the showing period has not passed or no unit is ready.
 * Otherwise it pauses the banner, covers the screen and keeps the request in m_showing while the
 * ad is up. Destroy then restores the screen, reports that request and starts the next load.
 */
#include "sdk/ads/scenario_interstitial.h"

#include "engine/flow/main_thread.h"
#include "sdk/ads/example_interstitial.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/net/i_crash_report.h"

namespace zanu {
namespace {
std::unique_ptr<ScenarioInterstitial> g_instance;
} // namespace

ScenarioInterstitial::ScenarioInterstitial(eng::Component* _host) : Scenario(EAdUnitType::E::_INTERSTITIAL, _host) {
    if (UsesOwnNetworks()) OwnAdLayouts::Get().Interstitial();
}

ScenarioInterstitial* ScenarioInterstitial::_this() { return g_instance.get(); }

ScenarioInterstitial* ScenarioInterstitial::Create(eng::Component* _host) {
    if (!g_instance) g_instance = std::make_unique<ScenarioInterstitial>(_host);
    return g_instance.get();
}

void ScenarioInterstitial::Release() { g_instance.reset(); }

std::unique_ptr<IExampleAdUnit> ScenarioInterstitial::CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                                           const AdUnitIds* _adUnits) {
    return std::make_unique<ExampleInterstitial>(_eAdNetworkType, _adUnits, *this);
}

void ScenarioInterstitial::Report(Request _request, bool _wasShown, EAdUnitStatus _status) {
    // The task owns the moved request, so the callbacks outlive the reset of m_showing.
    eng::MainThread::post([request = std::move(_request), _wasShown, _status] {
        if (_wasShown && request.before) request.before(false);
        if (request.closed) request.closed(_status);
    });
}

void ScenarioInterstitial::Show(DL_OnInterstitialBeforeShow _onBefore, DL_OnInterstitialClosed _onClosed) {
    Request request{std::move(_onBefore), std::move(_onClosed)};
    // An ad is already up for an earlier request: this one is answered at once and the other kept.
    if (m_showing) return Report(std::move(request), false, EAdUnitStatus::_WAIT_PERIOD);
    const IVariDarGet* v = VariDar::_thisGet();
    const long long now = ZanuClock::GetUnixTimeStampSeconds();
    // With a period of 60 and a last showing at 1000, requests are refused up to 1059 and pass at
    // 1060. The initial -999 lets the first request through for ordinary periods.
    if (!v || !v->_interstitialIsUse() || now < m_timeShowingLast + v->_interstitialPeriodShow())
        return Report(std::move(request), false, EAdUnitStatus::_WAIT_PERIOD);
    const EAdUnitStatus status = mc_adUnitLoader._eAdUnitStatus();
    if (status != EAdUnitStatus::_READY) return Report(std::move(request), false, status);

    ScenarioBanner::PauseUnderFullScreen();
    IOwnAdLayouts& screen = OwnAdLayouts::Get();
    screen.SetFullDarkScreen(true);
    screen.SetFullScreenBlockers(true);
    if (request.before) request.before(true);
    // Kept before the ad is shown, so Destroy can find the request to report.
    m_showing = std::move(request);
    if (ShowFirstAvailableAdUnit() != EAdUnitStatus::_READY) {
        CrashReport::Error("ScenarioInterstitial", "Show", "11122", "this should never happen");
        // The game waits for this request: it ends here, with the screen as it was.
        Request failed = std::move(*m_showing);
        // While m_showing holds a value every Show is answered with _WAIT_PERIOD, so a failed show
        // has to empty it.
        m_showing.reset();
        RestoreScreen();
        Report(std::move(failed), true, EAdUnitStatus::_FAILED);
        return;
    }
    // Reached only after a successful show, so a failed one does not start a new waiting period.
    m_timeShowingLast = now;
}

void ScenarioInterstitial::RestoreScreen() {
    IOwnAdLayouts& screen = OwnAdLayouts::Get();
    screen.SetFullDarkScreen(false);
    ScenarioBanner::ResumeAfterFullScreen();
    screen.SetFullScreenBlockers(false);
}

void ScenarioInterstitial::Destroy() {
    RestoreScreen();
    // With no request kept, the screen is still restored and the next load still starts, but
    // nothing is reported.
    if (m_showing) {
        Request done = std::move(*m_showing);
        m_showing.reset();
        Report(std::move(done), true, EAdUnitStatus::_SHOWED);
    }
    RunLoadNextAdUnit();
}

} // namespace zanu
