/*
 * Extracts the accepted count from the collector's reply; Parse wraps Read and turns a failure
 * into a report and a zero.
 */
#include "sdk/net/t_events.h"

#include "sdk/net/i_crash_report.h"
#include "sdk/net/json_fields.h"

namespace zanu {

bool TEvents::Read(const std::string& _json, TEvents& out, std::string& error) {
    try {
        json_fields::LenientFields lenient("TEvents");
        TEvents r;
        json_fields::Read(json_fields::ParseObject(_json), "Result", r.Result);
        lenient.Report();
        out = r;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

int TEvents::Parse(const std::string& _json) {
    TEvents r;
    std::string error;
    if (!Read(_json, r, error)) {
        CrashReport::Error("TEvents", "Parse", "401", error);
        // The caller cannot tell this 0 from a reply that accepted no events; only the crash
        // report marks the difference.
        return 0;
    }
    return r.Result;
}

} // namespace zanu
