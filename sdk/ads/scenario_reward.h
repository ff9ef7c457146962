#pragma once
// The rewarded-ad scenario: shows a ready ad when the daily limit allows (or
// when forced) and reports once per request whether the reward was earned.
#include <string>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/scenario.h"

namespace zanu {

class ScenarioReward : public Scenario {
public:
    explicit ScenarioReward(eng::Component* _host);

    static ScenarioReward* _this();
    static ScenarioReward* Create(eng::Component* _host);
    static void Release();

    EAdUnitStatus IsReady() const { return mc_adUnitLoader._eAdUnitStatus(); }
    /// Seconds until the next reward may be shown (0: now).
    int RewardGetTimeToShowing() const;
    void Show(DL_OnRewardFinished _onRewardFinished, bool _isShowIgnore, const std::string& _key,
              const std::string& _value);
    /// The ad closed (or could not show): the kept callback hears the result once.
    void OnRewardFinished(bool _isFinish);

    bool _isShowIgnore() const { return m_isShowIgnorem; }
    bool _isShowingAd() const { return m_isShowingAd; }

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                         const AdUnitIds* _adUnits) override;

private:
    bool m_isShowIgnorem = false;
    bool m_isShowingAd = false;
    DL_OnRewardFinished mDl_onRewardFinished;
    std::string m_key;
    std::string m_value;
};

} // namespace zanu
