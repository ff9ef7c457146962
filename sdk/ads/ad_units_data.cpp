/*
 * Picks the three ad unit ids of one ad type, ordered so that an EAdUnitPrice number from 0 to 2
 * indexes its own level.
 */
#include "sdk/ads/ad_units_data.h"

namespace zanu {

AdUnitIds AdUnitsDataShort::GetUnitType(EAdUnitType::E _eAdUnitType) const {
    switch (_eAdUnitType) {
    case EAdUnitType::E::_BANNER: return {m_bannerLow, m_bannerMedium, m_bannerHigh};
    case EAdUnitType::E::_INTERSTITIAL: return {m_interstitialLow, m_interstitialMedium, m_interstitialHigh};
    case EAdUnitType::E::_REWARD: return {m_rewardLow, m_rewardMedium, m_rewardHigh};
    default: return {"", "", ""};
    }
}

} // namespace zanu
