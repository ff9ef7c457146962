#pragma once
// One rule of a scenario queue: which network serves the next ad, down to
// which price level the loader may go, how long a banner stays up and how
// often the rule may be shown. Cross-promotion rules carry the own ad they show.
#include <string>

#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_unit_type.h"
#include "sdk/net/t_bendrix_scenario.h"

namespace zanu {

/// One own ad (a block of a cross-promotion rule); paths are relative to the domains.
struct RuleCrossData {
    std::string m_zanuAdId, m_urlClick, m_urlScreen, m_urlIcon, m_urlVideo, m_title, m_description;

    static RuleCrossData From(const TBendrix_Block& _block);
    const std::string& _zanuAdId() const { return m_zanuAdId; }
    const std::string& _urlClick() const { return m_urlClick; }
    const std::string& _urlScreen() const { return m_urlScreen; }
    const std::string& _urlIcon() const { return m_urlIcon; }
    const std::string& _urlVideo() const { return m_urlVideo; }
    const std::string& _title() const { return m_title; }
    const std::string& _description() const { return m_description; }
};

class ARule {
public:
    /// The most showings a limited rule counts; a larger limit from the services reads as this
    /// (every exhausted ladder counts one, so the queue still ends against a network that never fills).
    static constexpr int kMaxShowingLimit = 1000;
    /// Servers' numbers read as the nearest value the queue can run with: a price level within
    /// 0..2, a limit of -1 (none) or 1..kMaxShowingLimit, a count from 0, a show time of 1 s or more.
    static int PriceLevel(int _p);
    static int ShowingLimit(int _l);
    static int ShowTime(int _s);

    virtual ~ARule() = default;
    virtual int GetRuleId() const { return -1; }
    /// The own ad of a cross-promotion rule; null for the others.
    virtual const RuleCrossData* GetRuleCrossData() const { return nullptr; }

    int m_showTime = 0;
    EAdNetworkType::E me_adNetworkType = EAdNetworkType::E::_ERROR;
    /// Lowest price level the loader may go down to (an `EAdUnitPrice` number).
    int me_adUnitPrice = 0;
    /// -1 no limit; n > 0 at most n counted showings.
    int m_countShowingLimit = -1;
    int m_countShowingValue = 0;
};

class RuleOther : public ARule {
public:
    int m_ruleId = 0;
    int GetRuleId() const override { return m_ruleId; }
    void Set(EAdNetworkType::E _network, const TBendrix_Rule& _rule);
};

class RuleCross : public RuleOther {
public:
    RuleCrossData m_ruleCrossData;
    const RuleCrossData* GetRuleCrossData() const override { return &m_ruleCrossData; }
    /// Price level 2, limit 1, count 0: each own ad is tried once and shown at most once.
    void Set(EAdNetworkType::E _network, int _ruleId, int _showTime, const TBendrix_Block& _block);
};

} // namespace zanu
