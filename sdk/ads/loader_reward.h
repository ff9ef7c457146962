#pragma once
// The own-ad reward loader. Own rewarded ads need a video, which this build
// neither fetches nor plays: once the images are in, the load fails with 103
// (video missing), so the reward scenario moves on to an outside network
// instead of waiting for ever.
#include "sdk/ads/loader_ad_unit.h"

namespace zanu {

class LoaderReward : public LoaderAdUnit {
public:
    static constexpr int kCloseDelaySeconds = 5;
    using LoaderAdUnit::LoaderAdUnit;

    void Show() override;
    void Hide() override;
    void Destroy() override;

protected:
    void StartLoading() override { LoadIconThenScreen(); }
    void OnLoadedDone() override { Fail(kSingleMissing); }
};

} // namespace zanu
