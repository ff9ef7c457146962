/*
 * Passes the interstitial's images, unit and click link to the installed layout, and on Destroy
 * detaches the layout before dropping the images it reads from this loader.
 */
#include "sdk/ads/loader_interstitial.h"

#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

void LoaderInterstitial::Show() {
    OwnAdLayouts::Get().Interstitial().Show(this, &mi_onClientAdUnit, m_ruleCrossData._urlClick(),
                                            kCloseDelaySeconds);
}

void LoaderInterstitial::Hide() { OwnAdLayouts::Get().Interstitial().Hide(); }

void LoaderInterstitial::Destroy() {
    OwnAdLayouts::Get().Interstitial().Destroy();
    DropImages();
}

} // namespace zanu
