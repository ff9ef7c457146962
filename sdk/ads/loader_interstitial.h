#pragma once
// The own-ad interstitial loader: icon and screenshot, shown in the
// interstitial layout with its close button after 3 s.
#include "sdk/ads/loader_ad_unit.h"

namespace zanu {

class LoaderInterstitial : public LoaderAdUnit {
public:
    static constexpr int kCloseDelaySeconds = 3;
    using LoaderAdUnit::LoaderAdUnit;

    void Show() override;
    void Hide() override;
    void Destroy() override;

protected:
    void StartLoading() override { LoadIconThenScreen(); }
    void OnLoadedDone() override { mi_onClientAdUnit.OnLoaded(); }
};

} // namespace zanu
