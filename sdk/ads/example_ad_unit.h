#pragma once
// The common part of the banner, interstitial and reward units: one network
// for one ad unit type. It starts loads at a price level (locking a level
// that failed for 37 s on outside networks), keeps the status, sends the ad
// events and moves its scenario on when a load fails for good.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_unit_type.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/ads/i_client_ad_unit.h"
#include "sdk/ads/i_example_ad_unit.h"
#include "sdk/ads/i_on_client_ad_unit.h"

namespace zanu {

class Scenario;

class ExampleAdUnit : public IExampleAdUnit, public IOnClientAdUnit {
public:
    /// A load that was not started (price level locked, or the unit busy).
    static constexpr int kNotStarted = -9999;

    ~ExampleAdUnit() override;
    ExampleAdUnit(const ExampleAdUnit&) = delete;
    ExampleAdUnit& operator=(const ExampleAdUnit&) = delete;

    EAdUnitStatus _eAdUnitStatus() const override { return me_adUnitStatus; }
    void SetGravity(EGravity) override {}
    EAdUnitStatus Show() override;
    void Hide() override {}
    void OnRewarded() override {}
    void Destroy() override {}

    EAdNetworkType::E _eAdNetworkType() const { return me_adNetworkType; }
    int _adUnitPrice() const { return m_adUnitPrice; }
    /// Unix seconds when a price level was last locked (0: never).
    long long _timeLock(int _price) const;
    bool _hasWorker() const { return static_cast<bool>(mi_clientAdUnit); }
    bool IsOwnNetwork() const;

protected:
    /// `_adUnits`: the network's authored ids for this type (null for own networks).
    ExampleAdUnit(EAdUnitType::E _type, EAdNetworkType::E _network, const AdUnitIds* _adUnits, Scenario& _scenario);
    /// Makes the worker: an own-ad loader for networks 0-2, a plug-in unit for the others.
    void CreateWorker(EGravity _eGravity);

    bool IsLocked(int _price) const;
    /// Steps 3-5 of a load: status `_LOADING`, then the worker's load.
    void StartLoad(int _price, int _ruleId, const RuleCrossData* _ruleCrossData);
    /// A load that did not start: no status change, no lock, no event; the ladder moves on.
    void FailNotStarted();
    /// The common failed-load path (status, lock or event, ladder, next rule).
    void FailedToLoad(int _errorCode);
    void SendShowingEvent() const;
    void SendClickEvent() const;
    void SendLoadedEvent() const;

    int m_ruleId = 0;
    std::string m_zanuAdId;
    std::optional<AdUnitIds> mm_adUnitsId;
    std::array<long long, 3> mm_timeLock{0, 0, 0};
    std::unique_ptr<IClientAdUnit> mi_clientAdUnit;
    int m_adUnitPrice = 0;
    EAdNetworkType::E me_adNetworkType;
    EAdUnitStatus me_adUnitStatus = EAdUnitStatus::_NULL;
    EAdUnitType::E me_adUnitType;
    Scenario& m_scenario;

private:
    void Lock(int _price);
};

} // namespace zanu
