#pragma once
// The scenario part of the scenario service's replies: one queue of rules per
// ad unit type; own-ad rules carry blocks.
#include <string>
#include <vector>

namespace zanu {

struct TBendrix_Block {
    std::string Y; ///< own-ad id
    std::string C; ///< click path
    std::string S; ///< screen image path
    std::string I; ///< icon path
    std::string V; ///< video path
    std::string T; ///< title
    std::string D; ///< description
};

struct TBendrix_Rule {
    int U = 0; ///< rule id
    int A = 0; ///< network number
    int L = 0; ///< showing limit (-1 none, 0 skip the rule)
    int V = 0; ///< showings already counted
    int S = 0; ///< display seconds (banners)
    int P = 0; ///< lowest price level
    std::vector<TBendrix_Block> B;
    std::string T, I, C; ///< read, not used
    int R = 0;           ///< read, not used
};

struct TBendrix_Queue {
    int A = 0; ///< ad unit type
    std::vector<TBendrix_Rule> R;
};

struct TBendrix_Scenario {
    std::vector<TBendrix_Queue> Q;

    /// Reads a whole reply ({"Q":[...]}); false (with `error`) when it is not usable.
    static bool Read(const std::string& _json, TBendrix_Scenario& out, std::string& error);
    /// Reads one stored queue ({"A":..,"R":[...]}).
    static bool ReadQueue(const std::string& _json, TBendrix_Queue& out, std::string& error);
};

} // namespace zanu
