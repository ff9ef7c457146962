/*
 * Runs a page whose taps go on to the owner through mDL_onOtherClick. Show and Hide wrap the base
 * calls and switch mc_buttonSettingFrame on and off along with the page; Init calls Hide, so both
 * start out off. PlaceButtonGroup is a free function that the settings page uses for its own group
 * too.
 */
#include "sdk/ui/frame_one_button.h"

#include "engine/core/node.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {

void PlaceButtonGroup(eng::Node* _group, bool _landscape) {
    if (!_group) return;
    const eng::Vec3 p = _group->localPosition();
    // Only y and the scale depend on the orientation; x and z stay as they were.
    _group->setLocalPosition({p.x, _landscape ? 0.0f : -0.2f, p.z});
    _group->setLocalScale(_landscape ? eng::Vec3{1, 1, 1} : eng::Vec3{0.7f, 0.7f, 1});
}

void FrameOneButton::Init() {
    AFrame::Init();
    Hide();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        for (auto& b : mmh_buttons)
            if (b) b->mc_yIamgeWhithBox.SetSprite(s->_rect_180_angle_34_pivol_center(), {0.89f, 0.2f});
}

void FrameOneButton::Show() {
    AFrame::Show();
    OnShow();
}

void FrameOneButton::Hide() {
    OnHide();
    AFrame::Hide();
}

void FrameOneButton::OnShow() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetActive();
}

void FrameOneButton::OnHide() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetDisabled();
}

void FrameOneButton::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    // Buttons of another type or with the id _NONE stop here, so the owner is not called for them.
    if (!b || b->_eButton() == EButtonSettings::_NONE) return;
    if (mDL_onOtherClick) mDL_onOtherClick(_aButton);
}

void FrameOneButton::SetLanguage(int) {
    if (ILocales* l = Locales::_this())
        for (auto& b : mmh_buttons)
            if (b) b->SetLanguage(l->GetLocale(CaptionKey()));
}

void FrameOneButton::SetOrientationPortrait() { PlaceButtonGroup(mh_transButtons.get(), false); }
void FrameOneButton::SetOrientationLandscape() { PlaceButtonGroup(mh_transButtons.get(), true); }

} // namespace zanu
