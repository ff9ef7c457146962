#pragma once
// The SDK's values kept across runs.
#include <string>

#include "sdk/ads/ad_unit_type.h"

namespace zanu {

class IdbLocal {
public:
    virtual ~IdbLocal() = default;
    /// True until the install event has been accepted once.
    virtual bool _firstStart() const = 0;
    /// Writes 0 whatever the value (the mark can only be cleared); not flushed.
    virtual void _firstStart(bool _value) = 0;
    virtual std::string _clientID() const = 0;
    virtual void _clientID(const std::string& _value) = 0;
    virtual int _sessionPeriod() const = 0;
    /// Stores max(value, 10).
    virtual void _sessionPeriod(int _value) = 0;
    virtual int _videoVolume() const = 0;
    virtual void _videoVolume(int _value) = 0;
    virtual std::string _domenUrlClick() const = 0;
    virtual void _domenUrlClick(const std::string& _value) = 0;
    virtual std::string _domenUrlImage() const = 0;
    virtual void _domenUrlImage(const std::string& _value) = 0;
    virtual std::string _domenUrlVideo() const = 0;
    virtual void _domenUrlVideo(const std::string& _value) = 0;
    virtual std::string GetScenarioRules(EAdUnitType::E _eAdUnitType) const = 0;
    virtual void SetRewardData(int _countPerDayMax, int _rewardCountShowing24, int _rewardNextShowAvailable) = 0;
    virtual bool _isRewardAvailable() const = 0;
    /// Next allowed reward time minus now, in seconds (negative: allowed since).
    virtual int _isRewardTimeOk() const = 0;
};

} // namespace zanu
