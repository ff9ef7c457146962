#pragma once
// Ad networks as the servers number them.
#include <string>

namespace zanu {

struct EAdNetworkType {
    enum class E : int {
        _CROSS_PROMOTION = 0,
        _EXCHANGE = 1,
        _ZANU_ADVERTISING = 2,
        _ADMOB = 3,
        _FACEBOOK = 4,
        _NETWORK5 = 5,
        _HUADS = 6,
        _APPLOVIN = 7,
        _IRON_SOURCE = 8,
        _GAME_OFFERS = 9,
        _ERROR = -99,
    };
    /// The network for 0..9, `_ERROR` otherwise.
    static E GetName(int i);
    /// The number for 0..9, -99 otherwise.
    static int GetIndex(E t);
    /// The member's name, such as "_ADMOB".
    static std::string GetString(E t);
};

} // namespace zanu
