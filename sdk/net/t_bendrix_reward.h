#pragma once
// Reward data of the scenario service ("R" of the init reply, and the reply
// to a reward event).
#include <string>

namespace zanu {

class IdbLocal;

struct TBendrix_Reward {
    bool I = false; ///< true: nothing is stored
    int D = 0;      ///< count per day maximum
    int S = 0;      ///< count shown in the last 24 hours
    int N = 0;      ///< next show time, Unix seconds

    /// Reads the record; false (with `error`) when the text is not such an object.
    static bool Read(const std::string& _json, TBendrix_Reward& out, std::string& error);
    /// Reads and applies a reply; a failure is reported as ("TBendrix_Reward", "Parse", "401").
    static bool Parse(const std::string& _json, IdbLocal& db);
    /// Stores the three counts unless "I" is set.
    void Apply(IdbLocal& db) const;
};

} // namespace zanu
