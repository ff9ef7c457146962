#pragma once
// The interstitial unit of one network. A load starts only after a failure,
// or from an empty unit whose price level is not locked: a ready ad is kept.
#include "sdk/ads/example_ad_unit.h"

namespace zanu {

class ScenarioInterstitial;

class ExampleInterstitial : public ExampleAdUnit {
public:
    ExampleInterstitial(EAdNetworkType::E _network, const AdUnitIds* _adUnits, ScenarioInterstitial& _scenario);

    void Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) override;

    void OnLoaded() override;
    void OnFailedToLoad(int _errorCode, const std::string& _message) override;
    void OnShowing() override;
    void OnClicked() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    ScenarioInterstitial& m_interstitial;
};

/// Whether a full-screen unit may start a load now (shared with the reward unit).
bool FullScreenLoadMayStart(EAdUnitStatus _status, bool _isLocked);

} // namespace zanu
