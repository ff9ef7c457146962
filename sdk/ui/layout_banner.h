#pragma once
// The own-ad banner: a strip 6.4 banner-heights wide and one banner-height (h) tall at the top or
// bottom of the screen by the banner gravity, its origin at its bottom centre. It shows either the
// standard variant (a screenshot from the left end, the title, the icon and the install button at
// the right end) when the ad has an icon and a screenshot, or the ad's single wide image. A tap
// anywhere on it opens the ad's link (behind the parental gate); the ad marker sits in its top-left
// corner. The touch blockers take its rectangle on every show, layout and gravity change and go
// with it, so a tap on the banner does not reach the game and a tap beside it does.
#include <string>

#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ui/ad_marker.h"
#include "sdk/ui/layout_ad_units.h"
#include "sdk/ui/y_image.h"

namespace eng {
class World;
}

namespace zanu {

class LayoutBanner : public LayoutAdUnits, public ILayoutBanner {
public:
    static constexpr const char* kPath = "LayoutBanner";
    static constexpr float kPositionZ = 4;
    /// h when the device reports no banner height (UI units; the screen is 2 tall).
    static constexpr float kFallbackHeight = 0.16f;
    /// World height of one point of the title's and caption's font size.
    static constexpr float kTextHeightPerPoint = 0.002f;

    static LayoutBanner* _this();
    /// Made once on first use, registered with Layouts and hidden; later calls return it.
    static LayoutBanner* Create();
    /// The Layouts going away: the banner forgets its unit and loader and is made anew next time.
    static void Release();
    static void RegisterTemplate(eng::World& _world);
    /// h: twice the device's banner height fraction (the fallback when none), at most a sixth
    /// and a bit of the screen's width so the whole banner stays on screen.
    static float BannerHeight();

    // --- authored
    eng::Ref<eng::Node> mh_trans;
    eng::Ref<eng::BoxCollider2D> mh_coll2DRedirect;
    eng::Ref<eng::Node> mh_objTypeImageOnly;
    YImage mh_spRenImageOnly;
    eng::Ref<eng::Node> mh_objTypeStandart;
    YImage mh_spRenScreen;
    eng::Ref<eng::TextMesh> mh_textTitle;
    YImage mh_spRenIcon;
    YImage mh_spRenButtonInstall;
    eng::Ref<eng::TextMesh> mh_textButtonInstall;
    YImage mh_spRenBackground;
    AdMarker mc_adMarker;

    // ILayoutBanner
    void SetGravity(EGravity _eGravity) override;
    using ALayout::Show;
    void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
              const std::string& _urlClick) override;
    void Hide() override;
    void Destroy() override { LayoutAdUnits::Destroy(); }

    bool SetSprites() override;
    void OnClosed() override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { Layout(BannerHeight()); }
    void SetOrientationLandscape() override { Layout(BannerHeight()); }
    /// The orientation work for banner height `_h`: sizes, images, tap area and position; the
    /// result of SetSprites.
    bool Layout(float _h);

    float _bannerHeight() const { return m_bannerHeight; }
    /// Which variant shows: the standard one (true) or the single image.
    bool _isStandard() const;
    /// Centre of the strip in the UI camera's local units.
    eng::Vec2 _center() const;
    eng::Vec2 _size() const { return {6.4f * m_bannerHeight, m_bannerHeight}; }

protected:
    void onDestroy() override;

private:
    void Init();
    /// While shown: the banner blockers take this strip's rectangle.
    void CoverWithBlockers();

    float m_bannerHeight = kFallbackHeight;
    bool m_isBlocking = false;
    float m_iconHeightUnit = 0, m_screenHeightUnit = 0, m_screenIOHeightUnit = 0;
};

} // namespace zanu
