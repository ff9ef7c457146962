#pragma once
// Walks one rule's price levels from high (2) down to the rule's lowest,
// asking the scenario's unit to load at each, and keeps what the banner's
// display time needs (remaining seconds, counted down by the per-second timer).
#include <optional>

#include "sdk/ads/ad_rules.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/i_example_ad_unit.h"
#include "sdk/core/i_banner_timer.h"

namespace zanu {

class Scenario;

class IOnAdUnitLoader {
public:
    virtual ~IOnAdUnitLoader() = default;
    /// A load succeeded: the next rule starts again from the top price level.
    virtual void SetLoadReady() = 0;
    /// A load failed: true when the next lower price level has been started.
    virtual bool SetLoadFailed() = 0;
};

class AdUnitLoader : public IOnAdUnitLoader, public IBannerTimer {
public:
    explicit AdUnitLoader(Scenario& _scenario) : m_scenario(_scenario) {}

    int m_ruleId = -1;
    int m_eAdUnitPriceMin = 0;
    int m_eAdUnitPriceStep = static_cast<int>(EAdUnitPrice::_HIGH);
    int m_showTime = 0;
    std::optional<RuleCrossData> m_ruleCrossData;
    IExampleAdUnit* mi_exampleAdUnit = nullptr;

    /// Starts a rule: the unit loads at price level 2.
    void RunLoader(int _eAdUnitPriceMin, int _ruleId, int _showTime, const RuleCrossData* _ruleCrossData);
    void SetLoadReady() override;
    bool SetLoadFailed() override;
    /// The unit's Show() status (`_NULL` without a unit).
    EAdUnitStatus ShowAdUnitReady();
    void Hide();
    EAdUnitStatus _eAdUnitStatus() const;

    // IBannerTimer (the per-second timer)
    bool _isBannerShowing() const override;
    int GetShowTime() const override { return m_showTime; }
    void SetShowTime(int _seconds) override { m_showTime = _seconds; }
    void OnTimerFinish() override;

private:
    const RuleCrossData* CrossData() const { return m_ruleCrossData ? &*m_ruleCrossData : nullptr; }
    Scenario& m_scenario;
};

} // namespace zanu
