/*
 * Reads the reward record and stores its counts, either from a reward event's reply through Parse
 * or as part of an init reply, where TBendrix_Init calls Apply directly.
 */
#include "sdk/net/t_bendrix_reward.h"

#include "sdk/core/i_db_local.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/json_fields.h"

namespace zanu {

namespace {
// TBendrix_Init::Read lists the same four keys itself, so a new field has to be added in both
// places.
void ReadFrom(const nlohmann::json& j, TBendrix_Reward& out) {
    using json_fields::Read;
    Read(j, "I", out.I);
    Read(j, "D", out.D);
    Read(j, "S", out.S);
    Read(j, "N", out.N);
}
} // namespace

bool TBendrix_Reward::Read(const std::string& _json, TBendrix_Reward& out, std::string& error) {
    try {
        json_fields::LenientFields lenient("TBendrix_Reward");
        TBendrix_Reward r;
        ReadFrom(json_fields::ParseObject(_json), r);
        lenient.Report();
        out = r;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool TBendrix_Reward::Parse(const std::string& _json, IdbLocal& db) {
    TBendrix_Reward r;
    std::string error;
    if (!Read(_json, r, error)) {
        CrashReport::Error("TBendrix_Reward", "Parse", "401", error);
        return false;
    }
    r.Apply(db);
    return true;
}

void TBendrix_Reward::Apply(IdbLocal& db) const {
    // With D=5, S=2, N=0 and the flag off, SetRewardData(5, 2, 0) is called; with the flag on, the
    // earlier values stay.
    if (I) return;
    db.SetRewardData(D, S, N);
}

} // namespace zanu
