#pragma once
// The free-form events collector's reply: how many events it accepted.
#include <string>

namespace zanu {

struct TEvents {
    int Result = 0;

    static bool Read(const std::string& _json, TEvents& out, std::string& error);
    /// The accepted count; 0 on a parse failure, reported as ("TEvents", "Parse", "401").
    static int Parse(const std::string& _json);
};

} // namespace zanu
