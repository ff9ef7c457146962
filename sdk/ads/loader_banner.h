#pragma once
// The own-ad banner loader: an icon and a screenshot, or one wide image, shown
// in the banner layout. Its first show after a load counts as the showing.
#include "sdk/ads/loader_ad_unit.h"

namespace zanu {

class LoaderBanner : public LoaderAdUnit {
public:
    using LoaderAdUnit::LoaderAdUnit;

    void SetGravity(EGravity _eGravity) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    std::shared_ptr<eng::Texture> GetScreenOnly() const override { return m_screenOnly; }

protected:
    void StartLoading() override;
    void OnLoadedDone() override;

private:
    bool m_isFirstShowAfterLoading = false;
    std::shared_ptr<eng::Texture> m_screenOnly;
};

} // namespace zanu
