#pragma once
// The rewarded unit of one network. The reward is earned when the network
// reports it before the ad closes; the close reports the result to the scenario.
#include "sdk/ads/example_ad_unit.h"

namespace zanu {

class ScenarioReward;

class ExampleReward : public ExampleAdUnit {
public:
    ExampleReward(EAdNetworkType::E _network, const AdUnitIds* _adUnits, ScenarioReward& _scenario);

    void Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) override;
    void OnRewarded() override;

    void OnLoaded() override;
    void OnFailedToLoad(int _errorCode, const std::string& _message) override;
    void OnShowing() override;
    void OnClicked() override;
    void OnClosed() override;
    void OnDestroy() override;

    bool _isRewardFinished() const { return m_isRewardFinished; }

private:
    ScenarioReward& m_reward;
    bool m_isRewardFinished = false;
};

} // namespace zanu
