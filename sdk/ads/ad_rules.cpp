/*
 * Fills queue rules from the service's data, passing show times, price levels and limits through
 * the clamps so that loaders and counters get values in range.
 */
#include "sdk/ads/ad_rules.h"

#include <algorithm>

namespace zanu {

int ARule::PriceLevel(int _p) { return std::clamp(_p, static_cast<int>(EAdUnitPrice::_LOW), static_cast<int>(EAdUnitPrice::_HIGH)); }
// Any negative limit means unlimited, while 0 is raised to 1: -7 gives -1, 0 gives 1 and 5000
// gives 1000.
int ARule::ShowingLimit(int _l) { return _l < 0 ? -1 : std::clamp(_l, 1, kMaxShowingLimit); }
int ARule::ShowTime(int _s) { return std::max(_s, 1); }

RuleCrossData RuleCrossData::From(const TBendrix_Block& _block) {
    RuleCrossData d;
    d.m_zanuAdId = _block.Y;
    d.m_urlClick = _block.C;
    d.m_urlScreen = _block.S;
    d.m_urlIcon = _block.I;
    d.m_urlVideo = _block.V;
    d.m_title = _block.T;
    d.m_description = _block.D;
    return d;
}

void RuleOther::Set(EAdNetworkType::E _network, const TBendrix_Rule& _rule) {
    me_adNetworkType = _network;
    m_ruleId = _rule.U;
    m_showTime = ShowTime(_rule.S);
    me_adUnitPrice = PriceLevel(_rule.P);
    m_countShowingLimit = ShowingLimit(_rule.L);
    m_countShowingValue = std::max(_rule.V, 0);
}

void RuleCross::Set(EAdNetworkType::E _network, int _ruleId, int _showTime, const TBendrix_Block& _block) {
    me_adNetworkType = _network;
    m_ruleId = _ruleId;
    m_showTime = ShowTime(_showTime);
    // The loader starts at level 2, so a minimum of 2 leaves a single load attempt for the own ad.
    me_adUnitPrice = static_cast<int>(EAdUnitPrice::_HIGH);
    m_countShowingLimit = 1;
    m_countShowingValue = 0;
    m_ruleCrossData = RuleCrossData::From(_block);
}

} // namespace zanu
