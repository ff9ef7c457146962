/*
 * Converts network types between number, enum value and name for 0 to 9. Anything outside that
 * range gives a fixed marker instead of failing: E::_ERROR, -99 or "_ERROR".
 */
#include "sdk/ads/ad_network_type.h"

#include <array>

namespace zanu {

EAdNetworkType::E EAdNetworkType::GetName(int i) { return i >= 0 && i <= 9 ? static_cast<E>(i) : E::_ERROR; }

int EAdNetworkType::GetIndex(E t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i <= 9 ? i : -99;
}

std::string EAdNetworkType::GetString(E t) {
    // Indexed by the enum's number, so the order matters: 3 gives "_ADMOB".
    static const std::array<const char*, 10> names = {"_CROSS_PROMOTION", "_EXCHANGE", "_ZANU_ADVERTISING", "_ADMOB",
                                                      "_FACEBOOK",        "_NETWORK5", "_HUADS",            "_APPLOVIN",
                                                      "_IRON_SOURCE",     "_GAME_OFFERS"};
    const int i = static_cast<int>(t);
    return i >= 0 && i <= 9 ? names[static_cast<std::size_t>(i)] : "_ERROR";
}

} // namespace zanu
