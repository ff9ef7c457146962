#pragma once
// The scenario engine behind Bendrix: turns the service's queues into rules
// (skipping limit-0 rules, networks the build does not allow and network 9),
// starts the networks the rules name once each, creates the banner,
// interstitial and reward scenarios in use and hands each its rules.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_rules.h"
#include "sdk/ads/i_ad_scenario_engine.h"
#include "sdk/ads/scenario.h"

namespace zanu {

class AdScenarioEngine : public IAdScenarioEngine {
public:
    struct AdNetworkInitStatus {
        EAdNetworkType::E me_adNetworkType;
        bool m_status = false; ///< started
    };

    /// `_host` runs the scenarios' routines (the SDK root object).
    explicit AdScenarioEngine(eng::Component& _host);
    ~AdScenarioEngine() override;

    void CreateScenarios() override;
    void SetDomains(const std::string& _click, const std::string& _image, const std::string& _video) override;
    void BuildRules(EAdUnitType::E _eAdUnitType, const std::vector<TBendrix_Queue>& _queues) override;
    void HandOutRules(EAdUnitType::E _eAdUnitType) override;

    /// The rules of one queue as the scenarios get them.
    static Scenario::Rules ConvertQueue(const TBendrix_Queue& _queue);
    const std::vector<AdNetworkInitStatus>& _adNetworkInitStatus() const { return ml_adNetworkInitStatus; }

private:
    eng::Ref<eng::Component> m_host;
    std::map<EAdUnitType::E, Scenario::Rules> md_rules;
    std::vector<AdNetworkInitStatus> ml_adNetworkInitStatus;
};

/// Whether the build allows a network (the facade's flags).
bool IsNetworkAllowed(EAdNetworkType::E _network);

} // namespace zanu
