/*
 * Separates the SDK's logic from the transport that carries its messages. Callers pass plain
 * values, and those that need the reply also pass a callback; the other messages return nothing,
 * so their outcome is not visible to the caller.
 */
#pragma once
// Every message the SDK sends to the maker's services.
#include <string>

#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_unit_type.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/net_base.h"

namespace zanu {

// Being an ICrashReport, an implementation can be handed to CrashReport::SetTarget directly. The
// virtual destructor is inherited from there too.
class INetRequest : public ICrashReport {
public:
    virtual void OnInstallRefferer(const std::string& _installRefferer) = 0;
    // Unlike the scenario request below, this one takes a list of unit types as text besides the
    // single type.
    virtual void BendrixInit(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType,
                             const std::string& _eAdUnitTypeList, bool _isQueueReset) = 0;
    virtual void BendrixScenarioGet(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, bool _isQueueReset) = 0;
    virtual void SendSessionTime(int _sessionTime) = 0;
    virtual void SendEventLoaded(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                                 const std::string& _zanuAdId) = 0;
    virtual void SendEventLoadFailed(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                                     const std::string& _zanuAdId, int _errorCode) = 0;
    virtual void SendEventShowing(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                                  const std::string& _zanuAdId) = 0;
    // Mind the order: price and ad id come before the unit type here, unlike in the neighbouring
    // events.
    virtual void SendEventShowingError(EAdNetworkType::E _network, int _adUnitPrice, const std::string& _zanuAdId,
                                       EAdUnitType::E _adUnitType, const std::string& _messageError) = 0;
    virtual void SendEventClick(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                                const std::string& _zanuAdId) = 0;
    // The one ad event that takes a reply callback.
    virtual void SendEventRewarded(DL_OnReceive _onReceive, EAdNetworkType::E _network, int _price, int _ruleId,
                                   const std::string& _zanuAdId, bool _isIgnore) = 0;
    virtual void SendRateAppResult(DL_OnReceive _onReceive, int _rateResult) = 0;
    // Takes ready-made details, while the inherited crash calls take class, method and code
    // separately.
    virtual void SendCrashReport(const std::string& _crashDetails, const std::string& _messageError) = 0;
    virtual void SetEventsUID(Dl_OnEvents _onEvents, const std::string& _uid) = 0;
    virtual void AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                           float _value) = 0;
};

} // namespace zanu
