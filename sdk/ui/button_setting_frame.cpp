/*
 * Drives one settings tab: its caption, underline and tap collider. SetActive and SetDisabled
 * switch colour and collider together, while the orientation methods place the tab and size its
 * caption and tap area. SetCorector then adjusts x and fits the underline to a text width, relying
 * on the y that the orientation call set.
 */
#include "sdk/ui/button_setting_frame.h"

#include "engine/core/node.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/layouts.h"

namespace zanu {

void ButtonSettingFrame::Init() {
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        mh_spRenLine.SetSprite(s->_rect_180_angle_0_pivol_topLeft(), {0, 0.005f});
    if (me_button == EButtonSettings::_FRAME_SUPORT) node().setActive(false);
}

void ButtonSettingFrame::SetColor(eng::Color _color) {
    if (mh_textName) mh_textName->color = _color;
    mh_spRenLine.SetColor(_color);
}

// The collider changes even when there is no layout to supply a colour, so whether the tab can be
// tapped does not depend on Layouts.
void ButtonSettingFrame::SetActive() {
    if (ILayout* l = Layouts::_this()) SetColor(l->GetButtonColorActive());
    if (mh_boxCollider) mh_boxCollider->setEnabled(false);
}

void ButtonSettingFrame::SetDisabled() {
    if (ILayout* l = Layouts::_this()) SetColor(l->GetButtonColorDisabled());
    if (mh_boxCollider) mh_boxCollider->setEnabled(true);
}

void ButtonSettingFrame::SetOrientation(float _posX, float _y, int _fontSize, float _offsetX, float _width) {
    const eng::Vec3 p = node().localPosition();
    node().setLocalPosition({_posX, _y, p.z});
    if (mh_textName) mh_textName->fontSize = _fontSize;
    if (eng::BoxCollider2D* b = mh_boxCollider.get()) {
        b->offset.x = _offsetX;
        b->size.x = _width;
    }
}

void ButtonSettingFrame::SetOrientationPortrait(float _posX) { SetOrientation(_posX, -0.23f, 21, 0.13f, 0.28f); }
void ButtonSettingFrame::SetOrientationLandscape(float _posX) { SetOrientation(_posX, -0.27f, 34, 0.22f, 0.46f); }

void ButtonSettingFrame::SetCorector(float _posX, float _widthText) {
    const eng::Vec3 p = node().localPosition();
    node().setLocalPosition({_posX, p.y, p.z});
    if (eng::SpriteRenderer* s = mh_spRenLine.m_spRen.get()) mh_spRenLine.SetSize({_widthText, s->size.y});
}

void ButtonSettingFrame::SetLanguage(const std::string& _textLocale) {
    if (mh_textName) mh_textName->text = _textLocale;
}

} // namespace zanu
