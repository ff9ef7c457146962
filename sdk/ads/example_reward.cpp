/*
 * Drives one network's rewarded ad and remembers whether the reward was earned. OnLoaded clears
 * the flag, OnRewarded sets it and OnClosed reports it, so the reward has to arrive before the
 * close. The reply to the reward event goes to Bendrix, not to this unit.
 */
#include "sdk/ads/example_reward.h"

#include "sdk/ads/bendrix.h"
#include "sdk/ads/example_interstitial.h"
#include "sdk/ads/scenario_reward.h"
#include "sdk/net/net_request.h"

namespace zanu {

ExampleReward::ExampleReward(EAdNetworkType::E _network, const AdUnitIds* _adUnits, ScenarioReward& _scenario)
    : ExampleAdUnit(EAdUnitType::E::_REWARD, _network, _adUnits, _scenario), m_reward(_scenario) {
    CreateWorker(EGravity::BOTTOM);
}

void ExampleReward::Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) {
    m_adUnitPrice = _adUnitPrice;
    if (!FullScreenLoadMayStart(me_adUnitStatus, IsLocked(_adUnitPrice))) return FailNotStarted();
    StartLoad(_adUnitPrice, _ruleId, _ruleCrossData);
}

void ExampleReward::OnLoaded() {
    m_isRewardFinished = false;
    me_adUnitStatus = EAdUnitStatus::_READY;
    m_scenario._adUnitLoader().SetLoadReady();
    // Only own networks report a finished load.
    if (IsOwnNetwork()) SendLoadedEvent();
}

void ExampleReward::OnFailedToLoad(int _errorCode, const std::string&) {
    if (_errorCode == kNotStarted) return FailNotStarted();
    FailedToLoad(_errorCode);
}

void ExampleReward::OnShowing() {
    m_scenario.OnShowing(99);
    SendShowingEvent();
}

void ExampleReward::OnClicked() { SendClickEvent(); }

void ExampleReward::OnRewarded() {
    m_isRewardFinished = true;
    if (INetRequest* net = NetRequest::_this())
        net->SendEventRewarded(
            [](const std::string& reply, const std::any&) {
                // The lambda captures nothing and looks Bendrix up when the reply arrives, so it
                // does not depend on this unit or on an instance released meanwhile.
                if (Bendrix* b = Bendrix::_this()) b->OnRewardData(reply);
            },
            me_adNetworkType, m_adUnitPrice, m_ruleId, m_zanuAdId, m_reward._isShowIgnore());
}

void ExampleReward::OnClosed() {
    // Emptied before the result is reported, so a load started from that handler is not refused.
    me_adUnitStatus = EAdUnitStatus::_NULL;
    m_reward.OnRewardFinished(m_isRewardFinished);
}

void ExampleReward::OnDestroy() {
    // Has to follow OnClosed; clearing the flag earlier would report an earned reward as missed.
    m_isRewardFinished = false;
    m_scenario.RunLoadNextAdUnit();
}

} // namespace zanu
