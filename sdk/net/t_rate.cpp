/*
 * Turns the rate-app reply from JSON into process-wide statics in two stages: Read fills a
 * caller's object and turns an exception into an error text, and Parse copies the numbers to the
 * statics only when Read succeeded.
 */
#include "sdk/net/t_rate.h"

#include "engine/core/log.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/json_fields.h"

namespace zanu {

int TRate::RATE_APP_TIME_SHOW_NEXT = -1;
int TRate::QID = -1;
int TRate::MIN_COUNT_STAR_FOR_SHOW = -1;

bool TRate::Read(const std::string& _json, TRate& out, std::string& error) {
    try {
        json_fields::LenientFields lenient("TRate");
        const auto j = json_fields::ParseObject(_json);
        // Filled as a local and copied out last, so an exception midway leaves the caller's object
        // untouched.
        TRate r;
        json_fields::Read(j, "N", r.N);
        json_fields::Read(j, "Q", r.Q);
        json_fields::Read(j, "R", r.R);
        lenient.Report();
        out = r;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void TRate::Parse(const std::string& _json, const void*) {
    eng::Log::info("--->> TRate: Parse: _json = ", _json); // a trace of the reply, not a failure
    TRate r;
    std::string error;
    if (!Read(_json, r, error)) {
        CrashReport::Error("TRate", "Parse", "401", error);
        return;
    }
    RATE_APP_TIME_SHOW_NEXT = r.N;
    QID = r.Q;
    // The -1 default of R is raised here too, so -1 in this static means that no reply has been
    // applied yet.
    MIN_COUNT_STAR_FOR_SHOW = r.R <= 0 ? 2 : r.R;
}

void TRate::ResetStatics() { RATE_APP_TIME_SHOW_NEXT = QID = MIN_COUNT_STAR_FOR_SHOW = -1; }

} // namespace zanu
