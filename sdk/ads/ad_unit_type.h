#pragma once
// Ad unit types and price levels as the servers number them.
#include <string>

namespace zanu {

struct EAdUnitType {
    enum class E : int {
        _SELECT = -2,
        _ALL = -1,
        _BANNER = 0,
        _INTERSTITIAL = 1,
        _REWARD = 2,
        _GAME_TOP = 3,
        _GAME_LIST = 4,
        _ERROR = -99,
    };
    /// The type for -2..4, `_ERROR` otherwise.
    static E GetName(int i);
    /// The number for -2..4, -99 otherwise.
    static int GetIndex(E t);
    /// "SELECT", "All", "Banner", "Interstitial", "Reward", "gametop", "gamelist"; "Error" otherwise.
    static std::string GetString(E t);
    /// The member's name, such as "_BANNER".
    static std::string GetMemberName(E t);
};

enum class EAdUnitPrice : int { _LOW = 0, _MEDIUM = 1, _HIGH = 2, _ERROR = -99 };

} // namespace zanu
