#pragma once
// The banner unit of one network. A locked price level does not start a load.
#include "sdk/ads/example_ad_unit.h"

namespace zanu {

class ScenarioBanner;

class ExampleBanner : public ExampleAdUnit {
public:
    ExampleBanner(EAdNetworkType::E _network, const AdUnitIds* _adUnits, ScenarioBanner& _scenario,
                  EGravity _eGravity);
    ~ExampleBanner() override { StopBlocking(); }

    void SetGravity(EGravity _eGravity) override;
    void Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) override;
    void Hide() override;
    /// Hides and drops the shown banner; the status goes back to `_NULL`.
    void Destroy() override;

    void OnLoaded() override;
    void OnFailedToLoad(int _errorCode, const std::string& _message) override;
    void OnShowing() override;
    void OnClicked() override;
    void OnClosed() override {}
    void OnDestroy() override;

private:
    /// Switches off the blockers this unit switched on for the device's banner.
    void StopBlocking();

    ScenarioBanner& m_banner;
    bool m_isBlocking = false;
};

} // namespace zanu
