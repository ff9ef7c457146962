/*
 * Runs one network's loads for one ad type and turns their results into status, locks, events and
 * scenario steps. A subclass constructor calls CreateWorker; its Load then stores m_adUnitPrice
 * and goes to StartLoad or FailNotStarted. The worker answers through the subclass callbacks,
 * which come back here to FailedToLoad or the Send methods. These read m_adUnitPrice, m_ruleId and
 * m_zanuAdId, so the three must be set before the worker is asked to load.
 */
#include "sdk/ads/example_ad_unit.h"

#include "engine/core/log.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/loader_banner.h"
#include "sdk/ads/loader_interstitial.h"
#include "sdk/ads/loader_reward.h"
#include "sdk/ads/scenario.h"
#include "sdk/core/client_ad_unit_type.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/net/build_config.h"
#include "sdk/net/net_request.h"

namespace zanu {
namespace {
// Guards each index into the three lock times and the ad ids, so only levels 0, 1 and 2 reach the
// arrays.
bool ValidPrice(int price) { return price >= 0 && price <= 2; }
} // namespace

ExampleAdUnit::ExampleAdUnit(EAdUnitType::E _type, EAdNetworkType::E _network, const AdUnitIds* _adUnits,
                             Scenario& _scenario)
    : mm_adUnitsId(_adUnits ? std::optional<AdUnitIds>(*_adUnits) : std::nullopt),
      me_adNetworkType(_network),
      me_adUnitType(_type),
      m_scenario(_scenario) {}

ExampleAdUnit::~ExampleAdUnit() {
    // Layouts keep the unit they show: they must not call it once it is gone.
    if (IsOwnNetwork()) OwnAdLayouts::Get().Forget(this);
}

bool ExampleAdUnit::IsOwnNetwork() const {
    const int n = EAdNetworkType::GetIndex(me_adNetworkType);
    return n >= 0 && n < 3;
}

void ExampleAdUnit::CreateWorker(EGravity _eGravity) {
    if (me_adNetworkType == EAdNetworkType::E::_ERROR) return;
    if (IsOwnNetwork()) {
        IOwnAdLayouts& layouts = OwnAdLayouts::Get();
        switch (me_adUnitType) {
        case EAdUnitType::E::_BANNER:
            // Asking for the layout makes it on first use, so it exists before the loader that
            // will show in it.
            layouts.Banner();
            mi_clientAdUnit = std::make_unique<LoaderBanner>(*this);
            break;
        case EAdUnitType::E::_INTERSTITIAL:
            layouts.Interstitial();
            mi_clientAdUnit = std::make_unique<LoaderInterstitial>(*this);
            break;
        case EAdUnitType::E::_REWARD:
            layouts.Reward();
            mi_clientAdUnit = std::make_unique<LoaderReward>(*this);
            break;
        default: break;
        }
        return;
    }
    auto unit = std::make_unique<ClientAdUnitType>(me_adUnitType, me_adNetworkType, this, _eGravity);
    // A plug-in without a unit is dropped. The worker then stays null and StartLoad treats each
    // load as failed.
    if (unit->_hasUnit()) mi_clientAdUnit = std::move(unit);
}

long long ExampleAdUnit::_timeLock(int _price) const {
    return ValidPrice(_price) ? mm_timeLock[static_cast<std::size_t>(_price)] : 0;
}

bool ExampleAdUnit::IsLocked(int _price) const {
    if (!ValidPrice(_price)) return false;
    const long long at = mm_timeLock[static_cast<std::size_t>(_price)];
    // Zero means never locked. The last second is included: with a period of 37, a lock set at
    // 1000 holds through 1037 and is over at 1038.
    return at != 0 && at + BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN >= ZanuClock::GetUnixTimeStampSeconds();
}

void ExampleAdUnit::Lock(int _price) {
    // A running lock is not extended by another failure; its time is written again only after it
    // has run out.
    if (!ValidPrice(_price) || IsLocked(_price)) return;
    mm_timeLock[static_cast<std::size_t>(_price)] = ZanuClock::GetUnixTimeStampSeconds();
}

void ExampleAdUnit::StartLoad(int _price, int _ruleId, const RuleCrossData* _ruleCrossData) {
    // Set before the worker is called, because a loader can fail inside Load. Setting it
    // afterwards would overwrite _FAILED with _LOADING.
    me_adUnitStatus = EAdUnitStatus::_LOADING;
    if (!mi_clientAdUnit) {
        // No worker (a network this build cannot reach): a failed load, so the ladder moves on.
        FailedToLoad(0);
        return;
    }
    if (!IsOwnNetwork()) {
        m_ruleId = 0;
        m_zanuAdId.clear();
        // Without authored ids, or with a level outside 0 to 2, the worker gets an empty id.
        const std::string id = mm_adUnitsId && ValidPrice(_price) ? (*mm_adUnitsId)[static_cast<std::size_t>(_price)]
                                                                  : std::string();
        mi_clientAdUnit->Load(id, _price);
        return;
    }
    m_ruleId = _ruleId;
    // Networks 1 and 2 get rules without own-ad data: an empty one, which the loader reports as nothing to load.
    const RuleCrossData cross = _ruleCrossData ? *_ruleCrossData : RuleCrossData{};
    // Stored before Load, since a failure reported inside that call already sends this id in its
    // event.
    m_zanuAdId = cross._zanuAdId();
    mi_clientAdUnit->Load(me_adNetworkType, cross, _ruleId);
}

EAdUnitStatus ExampleAdUnit::Show() {
    // Any other status is returned without touching the worker. The status stays _READY after a
    // show until a callback or Destroy changes it.
    if (me_adUnitStatus != EAdUnitStatus::_READY) return me_adUnitStatus;
    if (mi_clientAdUnit) mi_clientAdUnit->Show();
    return me_adUnitStatus;
}

void ExampleAdUnit::FailNotStarted() {
    // When SetLoadFailed answers false the load has failed for good: the scenario is told the
    // price level, not the 99 of a real show, and goes on to its next unit.
    if (!m_scenario._adUnitLoader().SetLoadFailed()) {
        m_scenario.OnShowing(m_adUnitPrice);
        m_scenario.RunLoadNextAdUnit();
    }
}

// Outside networks get a price lock and no event; own networks get an event and no lock, except
// that code 2 sends nothing. Status and lock are settled before the scenario moves on, because its
// next load may come back to this unit.
void ExampleAdUnit::FailedToLoad(int _errorCode) {
    me_adUnitStatus = EAdUnitStatus::_FAILED;
    if (!IsOwnNetwork()) {
        Lock(m_adUnitPrice);
    } else if (_errorCode != 2) {
        if (INetRequest* net = NetRequest::_this())
            net->SendEventLoadFailed(me_adNetworkType, me_adUnitType, m_adUnitPrice, m_zanuAdId, _errorCode);
    }
    if (!m_scenario._adUnitLoader().SetLoadFailed()) {
        m_scenario.OnShowing(m_adUnitPrice);
        m_scenario.RunLoadNextAdUnit();
    }
}

void ExampleAdUnit::SendShowingEvent() const {
    if (INetRequest* net = NetRequest::_this())
        net->SendEventShowing(me_adNetworkType, me_adUnitType, m_adUnitPrice, m_ruleId, m_zanuAdId);
}

void ExampleAdUnit::SendClickEvent() const {
    if (INetRequest* net = NetRequest::_this())
        net->SendEventClick(me_adNetworkType, me_adUnitType, m_adUnitPrice, m_ruleId, m_zanuAdId);
}

// Loaded and load-failed events carry no rule id, unlike the showing and click events.
void ExampleAdUnit::SendLoadedEvent() const {
    if (INetRequest* net = NetRequest::_this())
        net->SendEventLoaded(me_adNetworkType, me_adUnitType, m_adUnitPrice, m_zanuAdId);
}

} // namespace zanu
