/*
 * Copies the service's short-named queue entries into the rule objects the scenarios work with. An
 * ordinary rule takes its price level and showing limits from the entry, while a cross-promotion
 * rule fixes them and takes only its ad from a block.
 */
#include "sdk/ads/ad_rules.h"

namespace zanu {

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
    m_showTime = _rule.S;
    me_adUnitPrice = _rule.P;
    m_countShowingLimit = _rule.L;
    m_countShowingValue = _rule.V;
}

// Hides RuleOther::Set instead of overriding it, so call it on a RuleCross. The id and show time
// come from the enclosing rule.
void RuleCross::Set(EAdNetworkType::E _network, int _ruleId, int _showTime, const TBendrix_Block& _block) {
    me_adNetworkType = _network;
    m_ruleId = _ruleId;
    m_showTime = _showTime;
    me_adUnitPrice = static_cast<int>(EAdUnitPrice::_HIGH);
    m_countShowingLimit = 1;
    m_countShowingValue = 0;
    m_ruleCrossData = RuleCrossData::From(_block);
}

} // namespace zanu
