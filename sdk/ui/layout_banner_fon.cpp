#include "sdk/ui/layout_banner_fon.h"

#include "engine/render/sprite_renderer.h"
#include "sdk/ui/layout_banner.h"
#include "sdk/ui/layouts.h"

namespace zanu {
namespace {
eng::Ref<LayoutBannerFon> g_instance;
} // namespace

ILayoutBannerFon* LayoutBannerFon::_this() { return g_instance.get(); }
LayoutBannerFon* LayoutBannerFon::_thisFon() { return g_instance.get(); }

void LayoutBannerFon::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void LayoutBannerFon::Init() {
    g_instance = eng::Ref<LayoutBannerFon>(this);
    Layouts::AddFrameSetOrientation(this);
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        mh_spRenFon.SetSprite(s->_rect_180_angle_0_pivol_bottonCenter());
    // Until the banner says otherwise, the strip is as tall as the banner would be.
    SetHeight(LayoutBanner::BannerHeight());
    node().setActive(false);
}

void LayoutBannerFon::SetHeight(float _height) {
    m_bannerHeight = _height;
    const ILayout* l = Layouts::_this();
    const float width = l ? -2 * l->_xLeft() : 0.0f;
    mh_spRenFon.SetSize({width, _height});
    if (eng::BoxCollider2D* b = mh_spRenFon.mh_boxCollider2d.get()) b->offset = {0, 0.5f * _height};
    SetGravity(m_gravity); // a strip at the top hangs from the top edge by its new height
}

void LayoutBannerFon::SetFon(bool _isShow) {
    // The screen may have turned since the height was set: full width now.
    if (_isShow) SetHeight(m_bannerHeight);
    node().setActive(_isShow);
}

void LayoutBannerFon::SetColor(eng::Color _color) { mh_spRenFon.SetColor(_color); }

void LayoutBannerFon::SetGravity(EGravity _eGravity) {
    const int g = static_cast<int>(_eGravity);
    if (g < 0 || g > 5) return;
    m_gravity = _eGravity;
    const bool top = _eGravity == EGravity::TOP || _eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::TOP_RIGHT;
    if (eng::Node* trans = mh_trans.get())
        trans->setLocalPosition({0, top ? 1 - m_bannerHeight : -1, trans->localPosition().z});
}

} // namespace zanu
