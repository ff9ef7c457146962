/*
 * Passes the reward ad to the installed reward layout with its own close delay, and drops the
 * images once that layout is destroyed.
 */
#include "sdk/ads/loader_reward.h"

#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

void LoaderReward::Show() {
    OwnAdLayouts::Get().Reward().Show(this, &mi_onClientAdUnit, m_ruleCrossData._urlClick(), kCloseDelaySeconds);
}

void LoaderReward::Hide() { OwnAdLayouts::Get().Reward().Hide(); }

void LoaderReward::Destroy() {
    OwnAdLayouts::Get().Reward().Destroy();
    DropImages();
}

} // namespace zanu
