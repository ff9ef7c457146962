/*
 * Runs one network's banner for a scenario. Load and hide requests go down to the worker made in
 * the constructor, and its callbacks come back here to set the status and move the scenario on. A
 * flag shared by showing, hiding and destroying records whether this unit switched the touch
 * blockers on.
 */
#include "sdk/ads/example_banner.h"

#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/core/thread_timer.h"

namespace zanu {

ExampleBanner::ExampleBanner(EAdNetworkType::E _network, const AdUnitIds* _adUnits, ScenarioBanner& _scenario,
                             EGravity _eGravity)
    : ExampleAdUnit(EAdUnitType::E::_BANNER, _network, _adUnits, _scenario), m_banner(_scenario) {
    CreateWorker(_eGravity);
}

void ExampleBanner::SetGravity(EGravity _eGravity) {
    if (mi_clientAdUnit) mi_clientAdUnit->SetGravity(_eGravity);
}

void ExampleBanner::Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) {
    m_adUnitPrice = _adUnitPrice;
    // A locked level counts as not started: the ladder moves on without a new lock or event.
    if (IsLocked(_adUnitPrice)) return FailNotStarted();
    StartLoad(_adUnitPrice, _ruleId, _ruleCrossData);
}

void ExampleBanner::Hide() {
    if (mi_clientAdUnit) mi_clientAdUnit->Hide();
    StopBlocking();
}

void ExampleBanner::StopBlocking() {
    // Without this check, hiding a unit that never blocked would release blockers another banner
    // had switched on.
    if (!m_isBlocking) return;
    m_isBlocking = false;
    OwnAdLayouts::Get().SetDeviceBannerBlockers(false);
}

void ExampleBanner::Destroy() {
    StopBlocking();
    if (mi_clientAdUnit) {
        mi_clientAdUnit->Hide();
        mi_clientAdUnit->Destroy();
    }
    me_adUnitStatus = EAdUnitStatus::_NULL;
}

void ExampleBanner::OnLoaded() {
    me_adUnitStatus = EAdUnitStatus::_READY;
    m_scenario._adUnitLoader().SetLoadReady();
    m_banner.OnLoaded();
}

void ExampleBanner::OnFailedToLoad(int _errorCode, const std::string&) {
    // Kept apart from real failures, which would lock the price level or send an event.
    if (_errorCode == kNotStarted) return FailNotStarted();
    FailedToLoad(_errorCode);
}

void ExampleBanner::OnShowing() {
    // A device draws its banner over the game: the game's touches there are blocked while it shows
    // (the own banner's layout switches the blockers itself).
    if (!IsOwnNetwork() && m_banner._isShowing()) {
        m_isBlocking = true;
        OwnAdLayouts::Get().SetDeviceBannerBlockers(true);
    }
    m_scenario.OnShowing(99);
    SendShowingEvent();
}

void ExampleBanner::OnClicked() {
    SendClickEvent();
    if (ThreadTimer* timer = ThreadTimer::_this()) timer->BannerFinishTimer();
}

void ExampleBanner::OnDestroy() {
    // Tears down first, so the blockers are released before the next ad starts loading.
    Destroy();
    m_scenario.RunLoadNextAdUnit();
}

} // namespace zanu
