/*
 * Decides which networks may serve ads, turns the service's queues into one rule list per ad type
 * and passes the lists to the banner, interstitial and reward scenarios. BuildRules parks the
 * lists in md_rules and HandOutRules later takes out those whose scenario exists, so
 * CreateScenarios and BuildRules must both have run before it. The scenarios are reached through
 * their static accessors, yet they are released together with this object.
 */
#include "sdk/ads/ad_scenario_engine.h"

#include <algorithm>

#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/loader_ad_unit.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/scenario_interstitial.h"
#include "sdk/ads/scenario_reward.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/center.h"
#include "sdk/ui/layout_ad_units.h"

namespace zanu {

bool IsNetworkAllowed(EAdNetworkType::E _network) {
    const IVariDarGet* v = VariDar::_thisGet();
    if (!v) return false;
    switch (_network) {
    case EAdNetworkType::E::_CROSS_PROMOTION: return v->_isCrossPromotion();
    case EAdNetworkType::E::_EXCHANGE: return v->_isExchange();
    case EAdNetworkType::E::_ZANU_ADVERTISING: return v->_isZanuAdvertising();
    case EAdNetworkType::E::_ADMOB: return v->_isAdmob();
    case EAdNetworkType::E::_FACEBOOK: return v->_isFacebook();
    case EAdNetworkType::E::_NETWORK5: return v->_isNetwork5();
    case EAdNetworkType::E::_HUADS: return v->_isHuAds();
    case EAdNetworkType::E::_APPLOVIN: return v->_isAppLovin();
    case EAdNetworkType::E::_IRON_SOURCE: return v->_isIronSource();
    // _GAME_OFFERS and _ERROR end here, so a rule for network 9 passes the range check in
    // ConvertQueue and is still refused.
    default: return false;
    }
}

AdScenarioEngine::AdScenarioEngine(eng::Component& _host) : m_host(&_host) {}

AdScenarioEngine::~AdScenarioEngine() {
    ScenarioBanner::Release();
    ScenarioInterstitial::Release();
    ScenarioReward::Release();
}

void AdScenarioEngine::CreateScenarios() {
    const IVariDarGet* v = VariDar::_thisGet();
    // Without the facade's settings no scenario is made; HandOutRules skips null targets.
    if (!v) return;
    if (v->_bannerIsUse()) ScenarioBanner::Create(m_host.get());
    if (v->_interstitialIsUse()) ScenarioInterstitial::Create(m_host.get());
    if (v->_rewardIsUse()) ScenarioReward::Create(m_host.get());
}

void AdScenarioEngine::SetDomains(const std::string& _click, const std::string& _image, const std::string& _video) {
    LoaderAdUnit::SetUrlDomins(_image, _video);
    LayoutAdUnits::SetUrlDomins(_click);
}

Scenario::Rules AdScenarioEngine::ConvertQueue(const TBendrix_Queue& _queue) {
    Scenario::Rules rules;
    if (_queue.A == static_cast<int>(EAdUnitType::E::_GAME_TOP)) return rules;
    for (const TBendrix_Rule& r : _queue.R) {
        // A limit of 0 allows no showing, so the rule is left out, while -1 passes as unlimited.
        if (r.A < 0 || r.A > 9 || r.L == 0) continue;
        const EAdNetworkType::E network = EAdNetworkType::GetName(r.A);
        if (!IsNetworkAllowed(network)) continue;
        if (network == EAdNetworkType::E::_CROSS_PROMOTION) {
            // Each own ad becomes a rule of its own with the same id and show time: three blocks
            // give three rules, and no blocks give none.
            for (const TBendrix_Block& block : r.B) {
                auto rule = std::make_shared<RuleCross>();
                rule->Set(network, r.U, r.S, block);
                rules.push_back(std::move(rule));
            }
        } else if (r.A >= 1 && r.A <= 8) {
            auto rule = std::make_shared<RuleOther>();
            rule->Set(network, r);
            rules.push_back(std::move(rule));
        }
    }
    return rules;
}

void AdScenarioEngine::BuildRules(EAdUnitType::E, const std::vector<TBendrix_Queue>& _queues) {
    // Lists of every type are replaced, whatever type was passed, so those not yet handed out are
    // dropped.
    md_rules.clear();
    for (const TBendrix_Queue& queue : _queues) {
        if (queue.R.empty()) continue;
        Scenario::Rules rules = ConvertQueue(queue);
        if (rules.empty()) continue;
        const EAdUnitType::E type = EAdUnitType::GetName(queue.A);
        // A second queue of the same type is dropped: the first one stands.
        if (md_rules.count(type)) continue;
        // The networks are gathered before the rules are moved into the map below, and only from
        // queues that are kept.
        for (const auto& rule : rules) {
            const auto listed = std::find_if(ml_adNetworkInitStatus.begin(), ml_adNetworkInitStatus.end(),
                                             [&](const auto& s) { return s.me_adNetworkType == rule->me_adNetworkType; });
            if (listed == ml_adNetworkInitStatus.end())
                ml_adNetworkInitStatus.push_back({rule->me_adNetworkType, false});
        }
        md_rules.emplace(type, std::move(rules));
    }
    Center* center = Center::_thisCenter();
    for (AdNetworkInitStatus& status : ml_adNetworkInitStatus) {
        // The list outlives each build, so a network already started is not added again when later
        // queues name it.
        if (status.m_status) continue;
        if (center) center->AddNetworkInit(status.me_adNetworkType);
        status.m_status = true;
    }
}

void AdScenarioEngine::HandOutRules(EAdUnitType::E _eAdUnitType) {
    std::vector<Scenario*> targets;
    switch (_eAdUnitType) {
    case EAdUnitType::E::_SELECT:
    case EAdUnitType::E::_ALL:
        targets = {ScenarioBanner::_this(), ScenarioInterstitial::_this(), ScenarioReward::_this()};
        break;
    case EAdUnitType::E::_BANNER: targets = {ScenarioBanner::_this()}; break;
    case EAdUnitType::E::_INTERSTITIAL: targets = {ScenarioInterstitial::_this()}; break;
    case EAdUnitType::E::_REWARD: targets = {ScenarioReward::_this()}; break;
    default: break;
    }
    std::vector<Scenario::DL_RunLoadNextAdUnit> runs;
    for (Scenario* scenario : targets) {
        if (!scenario) continue;
        auto entry = md_rules.find(scenario->_eAdUnitType());
        if (entry == md_rules.end()) continue;
        runs.push_back(scenario->SetScenario(entry->second));
        // Once taken, the list is gone: another call for this type finds nothing until BuildRules
        // fills it again.
        md_rules.erase(entry);
    }
    // Loads start only after the loop, when the targets have their new rules and md_rules is no
    // longer being walked, so a load that calls back into this object cannot disturb the hand-out.
    for (auto& run : runs) run();
}

} // namespace zanu
