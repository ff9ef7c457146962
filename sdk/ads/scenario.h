#pragma once
// One ad unit type's scenario: its queue of rules, its loader and one ad
// unit per network. It picks the next rule the showing limits allow, loads
// it down the price ladder, counts showings, and asks the scenario service
// for a new scenario when the queue runs dry (or takes the stored one).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_rules.h"
#include "sdk/ads/ad_unit_loader.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/ads/i_example_ad_unit.h"

namespace zanu {

class Scenario {
public:
    using DL_RunLoadNextAdUnit = std::function<void()>;
    using Rules = std::vector<std::shared_ptr<ARule>>;

    /// `_host` runs the scenario's wait routine (the SDK root object).
    Scenario(EAdUnitType::E _eAdUnitType, eng::Component* _host);
    virtual ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    /// Replaces the queue; units are made for networks not seen before. Run the result to start loading.
    virtual DL_RunLoadNextAdUnit SetScenario(const Rules& _rules);
    /// Loads the next rule the limits allow; asks for a new scenario when none is left. A call made
    /// while one runs (a load refused or failed at once ends its ladder inside it) is run after it,
    /// in a loop, so passes over a queue that never fills do not nest.
    void RunLoadNextAdUnit();
    /// Counts a showing (99 when an ad shows) or an exhausted ladder (its last price) on the head rule.
    void OnShowing(int _price);
    /// Shows the loader's unit; a failed show is reported once until the next ready one.
    EAdUnitStatus ShowFirstAvailableAdUnit();

    /// Banner hooks of the per-second timer (nothing for the other types).
    virtual bool _isBannerShowing() const { return false; }
    virtual void OnTimerFinish() {}

    EAdUnitType::E _eAdUnitType() const { return me_adUnitType; }
    AdUnitLoader& _adUnitLoader() { return mc_adUnitLoader; }
    const AdUnitLoader& _adUnitLoader() const { return mc_adUnitLoader; }
    /// The rule queue (empty before the first SetScenario).
    const Rules& _rules() const { return ml_listRules; }
    bool _hasRules() const { return m_isRulesSet; }
    /// The unit of a network, or null.
    IExampleAdUnit* _adUnit(EAdNetworkType::E _network) const;
    bool _isWaitingForScenario() const { return m_isWaiting; }

    /// `_BANNER` → "_BANNER" etc.
    std::string TypeName() const { return EAdUnitType::GetMemberName(me_adUnitType); }

protected:
    virtual std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                                 const AdUnitIds* _adUnits) = 0;
    /// Waits, then asks for a new scenario again.
    eng::Routine IEWaitingLoadNextScenario(float _seconds);

    EAdUnitType::E me_adUnitType = EAdUnitType::E::_ERROR;
    long long m_timeLastScenarioGet;
    long long m_timeLastScenarioGetLocal = 0;
    bool m_isSend = true;
    AdUnitLoader mc_adUnitLoader;
    std::map<EAdNetworkType::E, std::unique_ptr<IExampleAdUnit>> md_adUnitExample;
    Rules ml_listRules;

private:
    ARule* GetRuleNext();
    void GetNewScenario();
    /// The authored ids of a network for this type, or nothing for networks without ids (0, 1, 2, 9).
    std::optional<AdUnitIds> AuthoredIds(EAdNetworkType::E _network) const;

    eng::Ref<eng::Component> m_host;
    eng::RoutineHandle m_wait;
    bool m_isWaiting = false;
    bool m_isRulesSet = false;
    bool m_isRunning = false, m_isRunAgain = false;

    void RunLoadNextAdUnitOnce();
};

} // namespace zanu
