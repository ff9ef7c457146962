/*
 * Builds the nested scenario from JSON, from queues down to rules and their blocks. The helpers
 * return finished values and let exceptions pass, and the two public readers turn those into false
 * plus an error text. Nothing is stored or chosen here; the result goes back to the caller.
 */
#include "sdk/net/t_bendrix_scenario.h"

#include "sdk/net/json_fields.h"

namespace zanu {
namespace {
using json_fields::Read;

TBendrix_Block ReadBlock(const nlohmann::json& j) {
    json_fields::RequireObject(j, "block");
    TBendrix_Block b;
    Read(j, "Y", b.Y);
    Read(j, "C", b.C);
    Read(j, "S", b.S);
    Read(j, "I", b.I);
    Read(j, "V", b.V);
    Read(j, "T", b.T);
    Read(j, "D", b.D);
    return b;
}

TBendrix_Rule ReadRule(const nlohmann::json& j) {
    json_fields::RequireObject(j, "rule");
    TBendrix_Rule r;
    Read(j, "U", r.U);
    Read(j, "A", r.A);
    Read(j, "L", r.L);
    Read(j, "V", r.V);
    Read(j, "S", r.S);
    Read(j, "P", r.P);
    // Blocks keep the order of the reply. An exception from one block is not caught here, so it
    // ends the reading of the whole reply, not just of this rule.
    for (const auto& b : json_fields::Array(j, "B")) r.B.push_back(ReadBlock(b));
    Read(j, "T", r.T);
    Read(j, "I", r.I);
    Read(j, "R", r.R);
    Read(j, "C", r.C);
    return r;
}

TBendrix_Queue ReadQueueFrom(const nlohmann::json& j) {
    json_fields::RequireObject(j, "queue");
    TBendrix_Queue q;
    Read(j, "A", q.A);
    for (const auto& r : json_fields::Array(j, "R")) q.R.push_back(ReadRule(r));
    return q;
}
} // namespace

bool TBendrix_Scenario::Read(const std::string& _json, TBendrix_Scenario& out, std::string& error) {
    try {
        json_fields::LenientFields lenient("TBendrix_Scenario");
        const auto j = json_fields::ParseObject(_json);
        TBendrix_Scenario s;
        // Queues are appended as they come: two entries with the same ad unit type both stay in
        // the list.
        for (const auto& q : json_fields::Array(j, "Q")) s.Q.push_back(ReadQueueFrom(q));
        lenient.Report();
        out = std::move(s);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool TBendrix_Scenario::ReadQueue(const std::string& _json, TBendrix_Queue& out, std::string& error) {
    try {
        json_fields::LenientFields lenient("TBendrix_Scenario");
        // The queue is complete before it is assigned, so an exception while reading leaves the
        // caller's queue unchanged. The text must be a bare queue object, without the outer "Q"
        // array that Read expects.
        out = ReadQueueFrom(json_fields::ParseObject(_json));
        lenient.Report();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace zanu
