/*
 * Shows the two legal buttons and hands over to a details page when one is tapped. OnClick turns
 * this page's hit testing off, sets the document type and shows the details. When the details have
 * slid out, their mDL_onHidden callback leads to OnHideFrameDetails, which hides them and turns
 * hit testing on again. Show and Hide also keep the page's tab in the matching colour.
 */
#include "sdk/ui/frame_legal.h"

#include "engine/core/node.h"
#include "sdk/ui/frame_legal_details.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
eng::Ref<FrameLegal> g_instance;
} // namespace

FrameLegal* FrameLegal::_this() { return g_instance.get(); }

void FrameLegal::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void FrameLegal::Init() {
    g_instance = eng::Ref<FrameLegal>(this);
    AFrame::Init();
    if (FrameLegalDetails* d = mc_frameLegalDetails.get()) {
        d->Init();
        // The callback is stored in the details page and runs later, so it checks the Ref before
        // using this page.
        d->mDL_onHidden = [self = eng::Ref<FrameLegal>(this)] {
            if (self) self->OnHideFrameDetails();
        };
    }
    Hide();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        for (auto& b : mmh_buttons)
            if (b) b->mc_yIamgeWhithBox.SetSprite(s->_rect_180_angle_34_pivol_center(), {0.89f, 0.2f});
}

void FrameLegal::Show() {
    if (mc_frameLegalDetails) mc_frameLegalDetails->Hide();
    // Needed when the page was left with the details open: Hide closes them without the onHidden
    // callback, so hit testing would still be off.
    m_isHitTest = true;
    AFrame::Show();
    OnShow();
}

void FrameLegal::Hide() {
    OnHide();
    AFrame::Hide();
    if (mc_frameLegalDetails) mc_frameLegalDetails->Hide();
}

void FrameLegal::OnShow() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetActive();
}

void FrameLegal::OnHide() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetDisabled();
}

void FrameLegal::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b) return;
    const EButtonSettings what = b->_eButton();
    if (what == EButtonSettings::_PRIVACY_POLISY || what == EButtonSettings::_TERMS_OF_USE) {
        if (!mc_frameLegalDetails) return;
        m_isHitTest = false;
        // SetType goes first because it loads the text and places the link below it, and Show then
        // passes that link to the scroll.
        mc_frameLegalDetails->SetType(what);
        mc_frameLegalDetails->Show();
        return;
    }
    // Other setting buttons are passed to the owner; a button that is not an AButtonSetting was
    // already ignored above.
    if (mDL_onOtherClick) mDL_onOtherClick(_aButton);
}

void FrameLegal::OnHideFrameDetails() {
    if (mc_frameLegalDetails) mc_frameLegalDetails->Hide();
    m_isHitTest = true;
}

void FrameLegal::SetLanguage(int _languageID) {
    if (mc_frameLegalDetails) mc_frameLegalDetails->SetLanguage(_languageID);
    ILocales* l = Locales::_this();
    // Captions are set only when both buttons have a slot in the list. The details page has
    // already been given the language by then.
    if (!l || mmh_buttons.size() < 2) return;
    if (mmh_buttons[0]) mmh_buttons[0]->SetLanguage(l->GetLocale("legalprivacyPolicy"));
    if (mmh_buttons[1]) mmh_buttons[1]->SetLanguage(l->GetLocale("legaltermsOfUse"));
}

void FrameLegal::SetOrientation(bool _landscape) {
    if (FrameLegalDetails* d = mc_frameLegalDetails.get()) {
        if (_landscape) d->SetOrientationLandscape();
        else d->SetOrientationPortrait();
    }
    PlaceButtonGroup(mh_transButtons.get(), _landscape);
}

} // namespace zanu
