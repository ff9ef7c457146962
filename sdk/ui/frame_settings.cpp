/*
 * Shows the main settings page, sends its link buttons to ZanuCenter and lends its taps to the
 * language list while that is open. Show loads the switches from the saved state and turns on
 * m_isHitTest; choosing the language button turns it off and opens the list, and the list's
 * mDL_onHidden callback turns it on again. Texts and positions are set by index, so the order of
 * mmh_buttons ties together the captions, the layout tables and the colour of the language button.
 */
#include "sdk/ui/frame_settings.h"

#include "engine/core/node.h"
#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/frame_one_button.h"
#include "sdk/ui/frame_settings_language.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
eng::Ref<FrameSettings> g_instance;
// Paired with mmh_buttons by index: a button moved there needs its key moved here. The 4 in the
// loops below is the length of this table.
const char* kCaptions[] = {"settingslanguage", "settingsmoreGames", "settingssite", "settingsrateNow"};
} // namespace

void ButtonSetting::SetLanguage(const std::string& _textLocale) {
    if (mh_text) mh_text->text = _textLocale;
}

FrameSettings* FrameSettings::_this() { return g_instance.get(); }

void FrameSettings::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

// Used twice so that look and behaviour agree: Show picks the colour of the language button by it,
// and OnClick ignores the tap when it is false. A single language is no choice.
bool FrameSettings::HasLanguageChoice() {
    return Locales::_this() && Locales::_this()->_languagesAvailable().size() >= 2;
}

void FrameSettings::Init() {
    // Set before the rest of Init, and cleared in onDestroy only if it still points to this page,
    // so destroying an older page does not clear a newer one.
    g_instance = eng::Ref<FrameSettings>(this);
    AFrame::Init();
    if (FrameSettingsLanguage* lang = mc_frameSettingsLanguage.get()) {
        lang->Init();
        // Runs at the end of the list's slide out, not when the back button is tapped, so this
        // page gets its taps back only once the list is gone.
        lang->mDL_onHidden = [self = eng::Ref<FrameSettings>(this)] {
            if (self) self->OnHideFrameLanguage();
        };
    }
    Hide();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        for (auto& b : mmh_buttons)
            if (b) b->mc_yIamgeWhithBox.SetSprite(s->_rect_180_angle_34_pivol_center(), {0.89f, 0.2f});
}

void FrameSettings::Show() {
    IZanuCenter* center = ZanuCenter::_this();
    ISettingsSprites* s = Layouts::_getISettingsSprites();
    // Without a center both switches start as on.
    if (mc_butMusic) mc_butMusic->Init(center ? center->GetMusic() : true, s ? s->_music() : nullptr);
    if (mc_butSound) mc_butSound->Init(center ? center->GetSound() : true, s ? s->_sound() : nullptr);
    if (!mmh_buttons.empty() && mmh_buttons[0] && Layouts::_this())
        mmh_buttons[0]->mc_yIamgeWhithBox.SetColor(HasLanguageChoice() ? Layouts::_this()->GetButtonColorActive()
                                                                       : Layouts::_this()->GetButtonColorDisabled());
    // The page may have been hidden with the list still open, which leaves the flag false. Without
    // this line such a page would come back deaf to taps.
    m_isHitTest = true;
    AFrame::Show();
    OnShow();
}

void FrameSettings::OnShow() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetActive();
}

void FrameSettings::OnHide() {
    if (mc_buttonSettingFrame) mc_buttonSettingFrame->SetDisabled();
}

void FrameSettings::Hide() {
    OnHide();
    // The list goes at once, without its slide, so that it cannot stay up over another page.
    if (FrameSettingsLanguage* lang = mc_frameSettingsLanguage.get()) lang->Hide();
    AFrame::Hide();
}

void FrameSettings::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b) return;
    ZanuCenter* center = ZanuCenter::_thisCenter();
    switch (b->_eButton()) {
    case EButtonSettings::_LANGUAGE:
        if (!HasLanguageChoice() || !mc_frameSettingsLanguage) return;
        m_isHitTest = false; // the list takes the taps while it is up
        mc_frameSettingsLanguage->Show();
        return;
    case EButtonSettings::_MORE_GAMES:
        if (center) center->MoreGames();
        return;
    case EButtonSettings::_SITE:
        if (center) center->OpenSite();
        return;
    case EButtonSettings::_RATE:
        if (center) center->RateAppGotoMarket();
        return;
    default:
        // The page has no action for these ids and leaves them to its owner.
        if (mDL_onOtherClick) mDL_onOtherClick(_aButton);
    }
}

void FrameSettings::OnHideFrameLanguage() {
    if (mc_frameSettingsLanguage) mc_frameSettingsLanguage->Hide();
    m_isHitTest = true;
}

void FrameSettings::SetLanguage(int _languageID) {
    ILocales* l = Locales::_this();
    if (!l) return;
    if (mc_butMusic) mc_butMusic->SetLanguage(l->GetLocale("settingsmusic"));
    if (mc_butSound) mc_butSound->SetLanguage(l->GetLocale("settingssound"));
    // The flag follows the language Locales holds now, not the argument, so Locales must be
    // switched before this call.
    if (mh_butLanguageFlag) mh_butLanguageFlag->sprite = l->GetLanguageFlag(l->GetLanguage());
    for (std::size_t i = 0; i < mmh_buttons.size() && i < 4; ++i)
        if (mmh_buttons[i]) mmh_buttons[i]->SetLanguage(l->GetLocale(kCaptions[i]));
    if (mc_frameSettingsLanguage) mc_frameSettingsLanguage->SetLanguage(_languageID);
}

void FrameSettings::SetOrientation(bool _landscape) {
    // The switches get their sprites again on each turn of the screen, not only in Show.
    ISettingsSprites* s = Layouts::_getISettingsSprites();
    if (s && mc_butMusic) mc_butMusic->SetOrientation(s->_music());
    if (s && mc_butSound) mc_butSound->SetOrientation(s->_sound());
    PlaceButtonGroup(mh_transButtons.get(), _landscape);
    // Landscape: two columns; portrait (narrower than the pair): one column.
    auto place = [](eng::Component* c, eng::Vec2 p) {
        // A missing button is skipped and the others keep their places. z is kept, so the drawing
        // depth does not change with the layout.
        if (!c) return;
        const float z = c->node().localPosition().z;
        c->node().setLocalPosition({p.x, p.y, z});
    };
    const eng::Vec2 landscape[] = {{-0.5f, 0.4f}, {0.5f, 0.4f}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, -0.3f}, {0.5f, -0.3f}};
    const eng::Vec2 portrait[] = {{0, 1.0f}, {0, 0.55f}, {0, 0.1f}, {0, -0.2f}, {0, -0.5f}, {0, -0.8f}};
    const eng::Vec2* at = _landscape ? landscape : portrait;
    place(mc_butMusic.get(), at[0]);
    place(mc_butSound.get(), at[1]);
    // The first two places belong to the switches, so button i takes place 2 + i: the language
    // button gets {-0.5, 0} in landscape and {0, 0.1} in portrait, and button 3 gets place 5, the
    // last one.
    for (std::size_t i = 0; i < mmh_buttons.size() && i < 4; ++i) place(mmh_buttons[i].get(), at[2 + i]);
    if (FrameSettingsLanguage* lang = mc_frameSettingsLanguage.get()) {
        // The list is laid out even while hidden, so it is in the right shape when it opens.
        if (_landscape) lang->SetOrientationLandscape();
        else lang->SetOrientationPortrait();
    }
}

} // namespace zanu
