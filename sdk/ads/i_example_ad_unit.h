#pragma once
// The SDK's handle on one kind of ad from one network, as its scenario drives it.
#include "sdk/ads/ad_rules.h"
#include "sdk/ads/ad_types.h"

namespace zanu {

class IExampleAdUnit {
public:
    virtual ~IExampleAdUnit() = default;
    virtual EAdUnitStatus _eAdUnitStatus() const = 0;
    virtual void SetGravity(EGravity _eGravity) = 0;
    /// Loads at a price level; `_ruleCrossData` is the own ad of cross-promotion rules (null otherwise).
    virtual void Load(int _adUnitPrice, int _ruleId, const RuleCrossData* _ruleCrossData) = 0;
    /// The status; a ready unit starts showing and answers `_READY`.
    virtual EAdUnitStatus Show() = 0;
    virtual void Hide() = 0;
    virtual void OnRewarded() = 0;
    virtual void Destroy() = 0;
};

} // namespace zanu
