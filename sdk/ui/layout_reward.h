#pragma once
// The own-ad reward layout: own rewarded ads show nothing (their loads fail, see LoaderReward), so
// it only keeps the loader, the unit and the click path it is given; hiding it while a unit is
// attached reports OnShowing, as the interstitial does.
#include <string>

#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ui/layout_ad_units.h"

namespace eng {
class World;
}

namespace zanu {

class LayoutReward : public LayoutAdUnits, public ILayoutInterstitial {
public:
    static constexpr const char* kPath = "LayoutReward";
    static constexpr float kPositionZ = 3;

    static LayoutReward* _this();
    static LayoutReward* Create();
    static void Release();
    static void RegisterTemplate(eng::World& _world);

    using ALayout::Show;
    void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit, const std::string& _urlClick,
              int _timeShow) override;
    void Hide() override;
    void Destroy() override { LayoutAdUnits::Destroy(); }
    bool SetSprites() override { return false; }
    void SetOrientationPortrait() override {}
    void SetOrientationLandscape() override {}

protected:
    void onDestroy() override;
};

} // namespace zanu
