/*
 * Drives one network's interstitial, with the status deciding when a load may begin. A loaded ad
 * stays _READY while it is on screen, and OnClosed empties the unit for the next load.
 */
#include "sdk/ads/example_interstitial.h"

#include "sdk/ads/scenario_interstitial.h"

namespace zanu {

// A loading or ready unit is refused. A failed one may retry even while its level is locked,
// whereas an empty one must wait: _FAILED with a lock gives true, _NULL with a lock gives false.
bool FullScreenLoadMayStart(EAdUnitStatus _status, bool _isLocked) {
    return _status == EAdUnitStatus::_FAILED || (_status == EAdUnitStatus::_NULL && !_isLocked);
}

ExampleInterstitial::ExampleInterstitial(EAdNetworkType::E _network, const AdUnitIds* _adUnits,
                                         ScenarioInterstitial& _scenario)
    : ExampleAdUnit(EAdUnitType::E::_INTERSTITIAL, _network, _adUnits, _scenario), m_interstitial(_scenario) {
    CreateWorker(EGravity::BOTTOM);
}

void ExampleInterstitial::Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) {
    // Set even when the load is refused, since FailNotStarted passes this level to the scenario.
    m_adUnitPrice = _adUnitPrice;
    if (!FullScreenLoadMayStart(me_adUnitStatus, IsLocked(_adUnitPrice))) return FailNotStarted();
    StartLoad(_adUnitPrice, _ruleId, _ruleCrossData);
}

void ExampleInterstitial::OnLoaded() {
    me_adUnitStatus = EAdUnitStatus::_READY;
    m_scenario._adUnitLoader().SetLoadReady();
}

void ExampleInterstitial::OnFailedToLoad(int _errorCode, const std::string&) {
    if (_errorCode == kNotStarted) return FailNotStarted();
    FailedToLoad(_errorCode);
}

void ExampleInterstitial::OnShowing() {
    m_scenario.OnShowing(99);
    SendShowingEvent();
}

void ExampleInterstitial::OnClicked() { SendClickEvent(); }
// Without this reset the unit would stay _READY and refuse further loads.
void ExampleInterstitial::OnClosed() { me_adUnitStatus = EAdUnitStatus::_NULL; }
void ExampleInterstitial::OnDestroy() { m_interstitial.Destroy(); }

} // namespace zanu
