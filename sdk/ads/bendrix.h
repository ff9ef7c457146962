#pragma once
// The client of the scenario service: applies init replies (reward data,
// domains, session period, layout sizes), reads the scenario queues of a
// reply or the stored defaults, reports the first answer, and passes the
// queues to the ad scenario engine.
#include <vector>

#include "sdk/ads/ad_unit_type.h"
#include "sdk/ads/i_ad_scenario_engine.h"
#include "sdk/core/zanu_types.h"

namespace zanu {

class Bendrix {
public:
    explicit Bendrix(DL_OnZanuDone _onZanuDone);

    static Bendrix* _this();
    static Bendrix* Create(DL_OnZanuDone _onZanuDone);
    static void Release();
    /// The ad scenario engine (kept for the process's life; null for none).
    static void SetScenarioEngine(IAdScenarioEngine* _engine);
    static IAdScenarioEngine* ScenarioEngine();

    bool _isInitDone() const { return m_isInitDone; }

    void OnInit(EAdUnitType::E _eAdUnitType, const std::string& _reply);
    void OnScenarioGet(EAdUnitType::E _eAdUnitType, const std::string& _reply, bool _isDefault);
    void OnRewardData(const std::string& _reply);

    /// The queues of used types in the reply, in reply order; false when the reply is not usable.
    static bool UsedQueues(const std::string& _reply, std::vector<TBendrix_Queue>& _queues, std::string& _error);
    /// The stored queues standing in for a type (none for -2, 3, 4, -99).
    static std::vector<TBendrix_Queue> StoredQueues(EAdUnitType::E _eAdUnitType);

private:
    DL_OnZanuDone mDL_onZanuDone;
    bool m_isInitDone = false;
};

} // namespace zanu
