/*
 * Works through a queue of ad rules for one ad type, where the front rule is the one being loaded
 * or shown. SetScenario fills the queue and makes the units, RunLoadNextAdUnit gives the front
 * usable rule to the loader, and OnShowing uses rules up. When no usable rule is left,
 * GetNewScenario asks for new ones through the network, from the local answer or after a wait. The
 * loader points at a unit owned by the map here, so units must outlive that pointer.
 */
#include "sdk/ads/scenario.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/flow/routine.h"
#include "sdk/ads/bendrix.h"
#include "sdk/core/platform_links.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/net/build_config.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/net_request.h"

namespace zanu {
namespace {
long long Now() { return ZanuClock::GetUnixTimeStampSeconds(); }
} // namespace

// The last-request time starts in the future by the local timer, which holds back the first
// network request until more than that many seconds have passed.
Scenario::Scenario(EAdUnitType::E _eAdUnitType, eng::Component* _host)
    : me_adUnitType(_eAdUnitType),
      m_timeLastScenarioGet(Now() + BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL),
      mc_adUnitLoader(*this),
      m_host(_host) {}

Scenario::~Scenario() {
    // The waiting routine resumes on this object, so it must not outlive it. The host may already
    // be gone, and then there is nothing to stop.
    if (eng::Component* host = m_host.get()) host->stopRoutine(m_wait);
    // Units may call back into the loader while they go: forget them first.
    mc_adUnitLoader.mi_exampleAdUnit = nullptr;
    md_adUnitExample.clear();
}

IExampleAdUnit* Scenario::_adUnit(EAdNetworkType::E _network) const {
    auto it = md_adUnitExample.find(_network);
    return it == md_adUnitExample.end() ? nullptr : it->second.get();
}

// Gives nullopt for networks whose index is outside 3 to 8, which SetScenario passes on as a null
// pointer. Inside that range, missing data gives empty ids instead.
std::optional<AdUnitIds> Scenario::AuthoredIds(EAdNetworkType::E _network) const {
    const int n = EAdNetworkType::GetIndex(_network);
    if (n < 3 || n > 8) return std::nullopt;
    const AdUnitsData* data = Platform::GetAdUnitsData();
    if (!data) return AdUnitIds{};
    const IAdUnitsData* ids = nullptr;
    switch (_network) {
    case EAdNetworkType::E::_ADMOB: ids = &data->m_admobAds; break;
    case EAdNetworkType::E::_FACEBOOK: ids = &data->m_facebookAds; break;
    case EAdNetworkType::E::_NETWORK5: ids = &data->m_network5Ads; break;
    case EAdNetworkType::E::_HUADS: ids = data->GetHuAds(); break;
    case EAdNetworkType::E::_APPLOVIN: ids = &data->m_appLovinAds; break;
    case EAdNetworkType::E::_IRON_SOURCE: ids = &data->m_ironSource; break;
    default: break;
    }
    return ids ? ids->GetUnitType(me_adUnitType) : AdUnitIds{};
}

// Replaces the queue but starts no load: the caller runs the returned function for that, while
// this scenario is still alive.
Scenario::DL_RunLoadNextAdUnit Scenario::SetScenario(const Rules& _rules) {
    ml_listRules.clear();
    m_isRulesSet = true;
    mc_adUnitLoader.m_ruleId = -1;
    for (const auto& rule : _rules) {
        if (!rule) continue;
        ml_listRules.push_back(rule);
        const EAdNetworkType::E network = rule->me_adNetworkType;
        // Units survive a change of rules, and rules of the same network share one unit.
        if (md_adUnitExample.count(network)) continue;
        const std::optional<AdUnitIds> ids = AuthoredIds(network);
        if (auto unit = CreateTemplateAdUnit(network, ids ? &*ids : nullptr))
            md_adUnitExample.emplace(network, std::move(unit));
    }
    return [this] { RunLoadNextAdUnit(); };
}

// Drops rules from the front until one can run, and points the loader at its unit. A limit of -1
// means no limit; with a limit of 3, a count of 2 still runs and a count of 3 is dropped. A limit
// of 0 does not run, nor does a rule whose network has no unit.
ARule* Scenario::GetRuleNext() {
    while (!ml_listRules.empty()) {
        ARule& head = *ml_listRules.front();
        const bool allowed = head.m_countShowingLimit == -1 ||
                             (head.m_countShowingLimit > 0 && head.m_countShowingValue < head.m_countShowingLimit);
        IExampleAdUnit* unit = _adUnit(head.me_adNetworkType);
        if (allowed && unit) {
            mc_adUnitLoader.mi_exampleAdUnit = unit;
            return &head;
        }
        ml_listRules.erase(ml_listRules.begin());
    }
    return nullptr;
}

void Scenario::RunLoadNextAdUnit() {
    // A call that arrives during a pass only leaves a flag, and the loop below makes another pass.
    // This avoids recursion while the queue is in use; several such calls lead to one more pass.
    if (m_isRunning) {
        m_isRunAgain = true;
        return;
    }
    m_isRunning = true;
    do {
        m_isRunAgain = false;
        RunLoadNextAdUnitOnce();
    } while (m_isRunAgain);
    m_isRunning = false;
}

void Scenario::RunLoadNextAdUnitOnce() {
    if (!m_isRulesSet) return;
    ARule* rule = GetRuleNext();
    if (!rule) {
        GetNewScenario();
        return;
    }
    // Copy what the loader needs: loading may change the queue under the rule.
    const int priceMin = rule->me_adUnitPrice, ruleId = rule->GetRuleId(), showTime = rule->m_showTime;
    const RuleCrossData* cross = rule->GetRuleCrossData();
    const std::optional<RuleCrossData> crossCopy = cross ? std::optional<RuleCrossData>(*cross) : std::nullopt;
    mc_adUnitLoader.RunLoader(priceMin, ruleId, showTime, crossCopy ? &*crossCopy : nullptr);
}

void Scenario::OnShowing(int _price) {
    if (ml_listRules.empty()) return;
    try {
        ARule& head = *ml_listRules.front();
        bool remove = false;
        // With a limit of 2, the first showing raises the count from 0 to 1 and keeps the rule,
        // and the second reaches 2 and removes it. Without a limit, a cross-promotion rule goes
        // after one showing, others only when shown at the rule's own price.
        if (head.m_countShowingLimit >= 0) {
            head.m_countShowingValue += 1;
            remove = head.m_countShowingLimit == 0 || head.m_countShowingValue >= head.m_countShowingLimit;
        } else if (head.m_countShowingLimit == -1) {
            remove = head.me_adNetworkType == EAdNetworkType::E::_CROSS_PROMOTION || _price == head.me_adUnitPrice;
        }
        if (remove) ml_listRules.erase(ml_listRules.begin());
    } catch (const std::exception& e) {
        CrashReport::Error("Scenario", "OnShowing: " + TypeName(), "401", e.what());
    }
}

// Tries the network, then the local answer, then a timed wait, depending on how recently each was
// used. If both were last used before second 100, a call at 100 sends a request, a second call in
// that second takes the local answer and a third starts the wait.
void Scenario::GetNewScenario() {
    eng::Log::error("--->> GetNewScenario: ", TypeName(), " LOAD NEW 1");
    if (m_isWaiting) return;
    const long long now = Now();
    if (now - m_timeLastScenarioGet >= 1) {
        m_timeLastScenarioGet = now;
        INetRequest* net = NetRequest::_this();
        Bendrix* bendrix = Bendrix::_this();
        if (!net || !bendrix) return;
        // Captures the type and not `this`, and looks Bendrix up again, because the scenario may
        // be gone when the reply arrives.
        auto onReply = [type = me_adUnitType](const std::string& reply, bool init) {
            Bendrix* b = Bendrix::_this();
            if (!b) return;
            if (init) b->OnInit(type, reply);
            else b->OnScenarioGet(type, reply, false);
        };
        if (bendrix->_isInitDone())
            net->BendrixScenarioGet([onReply](const std::string& reply, const std::any&) { onReply(reply, false); },
                                    me_adUnitType, true);
        else
            net->BendrixInit([onReply](const std::string& reply, const std::any&) { onReply(reply, true); },
                             me_adUnitType, "", true);
        return;
    }
    if (now - m_timeLastScenarioGetLocal >= 1) {
        m_timeLastScenarioGetLocal = now;
        if (Bendrix* bendrix = Bendrix::_this()) bendrix->OnScenarioGet(me_adUnitType, "", true);
        return;
    }
    eng::Component* host = m_host.get();
    if (!host) return;
    // Waits for whichever source is due first, plus one second. Both times are at or after `now`
    // here, so with timers of 30 and 60 and both times equal to `now`, the wait is 31 seconds.
    const long long next = std::min(m_timeLastScenarioGetLocal + BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL,
                                    m_timeLastScenarioGet + BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO);
    m_isWaiting = true;
    m_wait = host->startRoutine(IEWaitingLoadNextScenario(static_cast<float>(next - now + 1)));
}

eng::Routine Scenario::IEWaitingLoadNextScenario(float _seconds) {
    co_await eng::seconds(_seconds);
    // Both are cleared before the retry: a set flag would make GetNewScenario return at once, and
    // clearing the handle afterwards could lose that of a newly started wait.
    m_isWaiting = false;
    m_wait = {};
    GetNewScenario();
}

EAdUnitStatus Scenario::ShowFirstAvailableAdUnit() {
    const EAdUnitStatus status = mc_adUnitLoader.ShowAdUnitReady();
    // A ready result arms the error event and the first failure after it sends one, so READY,
    // FAILED, FAILED reports a single error.
    if (status == EAdUnitStatus::_READY) {
        m_isSend = true;
    } else if (status == EAdUnitStatus::_FAILED && m_isSend) {
        m_isSend = false;
        if (INetRequest* net = NetRequest::_this())
            net->SendEventShowingError(EAdNetworkType::E::_CROSS_PROMOTION, 0, "not333", me_adUnitType,
                                       "_ShowFirstAvailableAdUnit");
    }
    return status;
}

} // namespace zanu
