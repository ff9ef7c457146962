/*
 * Converts ad unit types between server numbers, enumerators and two sets of names, treating
 * numbers outside -2..4 as errors.
 */
#include "sdk/ads/ad_unit_type.h"

#include <array>

namespace zanu {

EAdUnitType::E EAdUnitType::GetName(int i) { return i >= -2 && i <= 4 ? static_cast<E>(i) : E::_ERROR; }

int EAdUnitType::GetIndex(E t) {
    const int i = static_cast<int>(t);
    return i >= -2 && i <= 4 ? i : -99;
}

std::string EAdUnitType::GetString(E t) {
    static const std::array<const char*, 7> names = {"SELECT", "All", "Banner", "Interstitial", "Reward", "gametop",
                                                     "gamelist"};
    const int i = static_cast<int>(t);
    // The tables follow the enumerators' order from -2, so adding 2 gives the index: _BANNER, 0,
    // reads names[2]. The range check keeps -99 from indexing outside the array.
    return i >= -2 && i <= 4 ? names[static_cast<std::size_t>(i + 2)] : "Error";
}

std::string EAdUnitType::GetMemberName(E t) {
    static const std::array<const char*, 7> names = {"_SELECT", "_ALL", "_BANNER", "_INTERSTITIAL", "_REWARD",
                                                     "_GAME_TOP", "_GAME_LIST"};
    const int i = static_cast<int>(t);
    return i >= -2 && i <= 4 ? names[static_cast<std::size_t>(i + 2)] : "_ERROR";
}

} // namespace zanu
