#pragma once
// The worker behind an ad unit. Plug-in units (outside networks) take the
// first form of Load, own-ad loaders the second; each ignores the other form.
#include <string>

#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_rules.h"
#include "sdk/ads/ad_types.h"

namespace zanu {

class IClientAdUnit {
public:
    virtual ~IClientAdUnit() = default;
    virtual void SetGravity(EGravity _eGravity) = 0;
    virtual void Load(const std::string& _adUnitId, int _adUnitPrice) = 0;
    virtual void Load(EAdNetworkType::E _eAdNetworkType, const RuleCrossData& _ruleCrossData, int _ruleId) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

} // namespace zanu
