#pragma once
// What Bendrix needs of the ad scenario engine: the three scenarios, the
// rules built from the service's queues, and the own-ad domains. The engine
// registers itself with Bendrix::SetScenarioEngine; without one, replies are
// applied (settings, reward data) and no ad is loaded.
#include <string>
#include <vector>

#include "sdk/ads/ad_unit_type.h"
#include "sdk/net/t_bendrix_scenario.h"

namespace zanu {

class IAdScenarioEngine {
public:
    virtual ~IAdScenarioEngine() = default;
    /// The first scenario answer: create the banner, interstitial and reward scenarios that are in use.
    virtual void CreateScenarios() = 0;
    /// The stored own-ad domains ("" keeps the built-in default).
    virtual void SetDomains(const std::string& _click, const std::string& _image, const std::string& _video) = 0;
    /// Converts the used queues of a reply into rules and starts the networks they name.
    virtual void BuildRules(EAdUnitType::E _eAdUnitType, const std::vector<TBendrix_Queue>& _queues) = 0;
    /// Hands the built rules to the scenarios of the reply's type.
    virtual void HandOutRules(EAdUnitType::E _eAdUnitType) = 0;
};

} // namespace zanu
