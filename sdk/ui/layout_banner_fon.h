#pragma once
// The banner background: a full-width strip of the game's chosen colour behind the own banner (and
// behind a device-drawn banner), at the banner's edge. Built inside the Layouts object and started
// by Layouts::Init; its origin is the strip's bottom centre. It takes no taps of its own.
#include "engine/core/ref.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class LayoutBannerFon : public AView, public ILayoutBannerFon {
public:
    static ILayoutBannerFon* _this();
    static LayoutBannerFon* _thisFon();

    // --- authored
    eng::Ref<eng::Node> mh_trans;
    YImageWithBox mh_spRenFon;

    /// Becomes the instance, registers with Layouts, shows its strip image and hides.
    void Init();
    void SetHeight(float _height) override;
    void SetFon(bool _isShow) override;
    void SetColor(eng::Color _color) override;
    /// 0..5; other values are ignored.
    void SetGravity(EGravity _eGravity) override;

    void OnClick(AButton&) override {}
    void SetLanguage(int) override {}
    void SetOrientationPortrait() override {}
    void SetOrientationLandscape() override {}

    bool _isShown() const { return node().activeSelf(); }
    float _bannerHeight() const { return m_bannerHeight; }

protected:
    void update() override {}
    void onDestroy() override;

private:
    float m_bannerHeight = 0;
    EGravity m_gravity = EGravity::BOTTOM;
};

} // namespace zanu
