/*
 * Drives one scenario unit through a rule's price levels: RunLoader starts at the top, and each
 * SetLoadFailed steps down until the minimum is passed. Without a unit nothing loads and the
 * status is _NULL.
 */
#include "sdk/ads/ad_unit_loader.h"

#include "sdk/ads/scenario.h"

namespace zanu {

void AdUnitLoader::RunLoader(int _eAdUnitPriceMin, int _ruleId, int _showTime,
                             const RuleCrossData* _ruleCrossData) {
    // Copied, so the caller's rule may go away; the pointer given to Load points into this copy,
    // which the next RunLoader replaces.
    m_ruleCrossData = _ruleCrossData ? std::optional<RuleCrossData>(*_ruleCrossData) : std::nullopt;
    m_eAdUnitPriceStep = static_cast<int>(EAdUnitPrice::_HIGH);
    m_showTime = _showTime;
    m_ruleId = _ruleId;
    m_eAdUnitPriceMin = _eAdUnitPriceMin;
    if (mi_exampleAdUnit) mi_exampleAdUnit->Load(m_eAdUnitPriceStep, m_ruleId, CrossData());
}

void AdUnitLoader::SetLoadReady() { m_eAdUnitPriceStep = static_cast<int>(EAdUnitPrice::_HIGH); }

bool AdUnitLoader::SetLoadFailed() {
    // With a minimum of 1, the first failure loads level 1 and the second reaches 0 and returns
    // false.
    m_eAdUnitPriceStep -= 1;
    if (m_eAdUnitPriceStep < m_eAdUnitPriceMin || !mi_exampleAdUnit) return false;
    mi_exampleAdUnit->Load(m_eAdUnitPriceStep, m_ruleId, CrossData());
    return true;
}

EAdUnitStatus AdUnitLoader::ShowAdUnitReady() {
    return mi_exampleAdUnit ? mi_exampleAdUnit->Show() : EAdUnitStatus::_NULL;
}

void AdUnitLoader::Hide() {
    if (mi_exampleAdUnit) mi_exampleAdUnit->Hide();
}

EAdUnitStatus AdUnitLoader::_eAdUnitStatus() const {
    return mi_exampleAdUnit ? mi_exampleAdUnit->_eAdUnitStatus() : EAdUnitStatus::_NULL;
}

bool AdUnitLoader::_isBannerShowing() const { return m_scenario._isBannerShowing(); }
void AdUnitLoader::OnTimerFinish() { m_scenario.OnTimerFinish(); }

} // namespace zanu
