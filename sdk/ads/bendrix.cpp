/*
 * Turns service replies into stored settings and ad queues for the scenario engine. OnInit parses
 * the reply into the local store, passes domains and session period on from there, then gives the
 * same reply to OnScenarioGet. That method takes its queues from the reply, or from the store when
 * the reply cannot be read, lets the engine build rules, fires the waiting callback and has the
 * rules handed out. The instance and the engine pointer are globals.
 */
#include "sdk/ads/bendrix.h"

#include <memory>

#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"
#include "sdk/core/thread_timer.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/t_bendrix_init.h"
#include "sdk/net/t_bendrix_reward.h"

namespace zanu {
namespace {
std::unique_ptr<Bendrix> g_instance;
// Not owned, and Release leaves it set, so an instance created later works with the same engine.
IAdScenarioEngine* g_engine = nullptr;

// StoredQueues casts EAdUnitType to this number, so the enum must keep 0 for banner, 1 for
// interstitial and 2 for reward. Another number, or a missing facade, counts as not used.
bool IsUsed(int type) {
    const IVariDarGet* v = VariDar::_thisGet();
    if (!v) return false;
    switch (type) {
    case 0: return v->_bannerIsUse();
    case 1: return v->_interstitialIsUse();
    case 2: return v->_rewardIsUse();
    default: return false;
    }
}
} // namespace

Bendrix::Bendrix(DL_OnZanuDone _onZanuDone) : mDL_onZanuDone(std::move(_onZanuDone)) {}

Bendrix* Bendrix::_this() { return g_instance.get(); }

Bendrix* Bendrix::Create(DL_OnZanuDone _onZanuDone) {
    // A second call returns the existing instance and drops the callback it was given.
    if (!g_instance) g_instance = std::make_unique<Bendrix>(std::move(_onZanuDone));
    return g_instance.get();
}

void Bendrix::Release() { g_instance.reset(); }
void Bendrix::SetScenarioEngine(IAdScenarioEngine* _engine) { g_engine = _engine; }
IAdScenarioEngine* Bendrix::ScenarioEngine() { return g_engine; }

void Bendrix::OnInit(EAdUnitType::E _eAdUnitType, const std::string& _reply) {
    IdbLocal* db = dbLocal::_this();
    // Parsing comes before the reads below so that they see the reply's values. With an empty
    // reply m_isInitDone keeps its value and the stored settings are applied.
    if (!_reply.empty() && db) m_isInitDone = TBendrix_Init::Parse(_reply, *db);
    if (db && g_engine) g_engine->SetDomains(db->_domenUrlClick(), db->_domenUrlImage(), db->_domenUrlVideo());
    if (db)
        if (ThreadTimer* timer = ThreadTimer::_this()) timer->SetSessionPeriod(db->_sessionPeriod());
    OnScenarioGet(_eAdUnitType, _reply, false);
}

bool Bendrix::UsedQueues(const std::string& _reply, std::vector<TBendrix_Queue>& _queues, std::string& _error) {
    TBendrix_Scenario scenario;
    if (!TBendrix_Scenario::Read(_reply, scenario, _error)) return false;
    _queues.clear();
    // A readable reply without a used type still returns true with an empty list, so stored queues
    // do not step in. With just banners in use, queues of types 0, 2, 0 leave the two of type 0.
    for (auto& q : scenario.Q)
        if (IsUsed(q.A)) _queues.push_back(std::move(q));
    return true;
}

std::vector<TBendrix_Queue> Bendrix::StoredQueues(EAdUnitType::E _eAdUnitType) {
    std::vector<TBendrix_Queue> out;
    IdbLocal* db = dbLocal::_this();
    if (!db) return out;
    // Skips a type that is not in use or whose stored rules cannot be read, so _ALL yields between
    // zero and three queues.
    auto take = [&](EAdUnitType::E type) {
        if (!IsUsed(static_cast<int>(type))) return;
        TBendrix_Queue q;
        std::string error;
        if (TBendrix_Scenario::ReadQueue(db->GetScenarioRules(type), q, error)) out.push_back(std::move(q));
    };
    switch (_eAdUnitType) {
    case EAdUnitType::E::_ALL:
        take(EAdUnitType::E::_BANNER);
        take(EAdUnitType::E::_INTERSTITIAL);
        take(EAdUnitType::E::_REWARD);
        break;
    case EAdUnitType::E::_BANNER:
    case EAdUnitType::E::_INTERSTITIAL:
    case EAdUnitType::E::_REWARD: take(_eAdUnitType); break;
    default: break;
    }
    return out;
}

void Bendrix::OnScenarioGet(EAdUnitType::E _eAdUnitType, const std::string& _reply, bool _isDefault) {
    std::vector<TBendrix_Queue> queues;
    std::string error;
    if (!UsedQueues(_reply, queues, error)) {
        if (!_isDefault)
            CrashReport::Warn("TBendrix_Scenario", "ParseScenario : " + EAdUnitType::GetMemberName(_eAdUnitType),
                              "402", error + " :: _json.count = " + std::to_string(_reply.size()));
        queues = StoredQueues(_eAdUnitType);
    }
    if (g_engine) g_engine->BuildRules(_eAdUnitType, queues);
    if (mDL_onZanuDone) {
        // Moved out and cleared before the call, so a reply handled inside the callback cannot
        // fire it a second time.
        auto done = std::move(mDL_onZanuDone);
        mDL_onZanuDone = nullptr;
        done();
    }
    // Tested again because the callback may have set or cleared the engine.
    if (g_engine) g_engine->HandOutRules(_eAdUnitType);
}

void Bendrix::OnRewardData(const std::string& _reply) {
    if (_reply.empty()) {
        CrashReport::Error("Bendrix", "OnRewardData", "403", "_json.Length = 0");
        return;
    }
    if (IdbLocal* db = dbLocal::_this()) TBendrix_Reward::Parse(_reply, *db);
}

} // namespace zanu
