/*
 * Runs the settings panel from its fade in to its fade out. Show and Hide each chain two fades,
 * switching the panel on or off while the screen is dark, with m_isOpen and m_isClosing guarding
 * the sequence. In between, Frames is told which page to show, first the gate, whose answer
 * reaches OnResultParentControl; clicks handed over by the pages arrive in OnClick through
 * callbacks set in Init. The tabs and the close button are placed again when orientation or
 * language changes, since caption widths and reading direction may differ.
 */
#include "sdk/ui/layout_settings.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/fader.h"
#include "sdk/ui/frame_legal.h"
#include "sdk/ui/frame_one_button.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/frame_settings.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
eng::Ref<LayoutSettings> g_instance;
} // namespace

LayoutSettings* LayoutSettings::_this() { return g_instance.get(); }

void LayoutSettings::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

LayoutSettings* LayoutSettings::Create() {
    if (g_instance) return g_instance.get();
    LayoutSettings* panel = CreateLayout<LayoutSettings>(kPath, kPositionZ);
    if (!panel) return nullptr;
    g_instance = eng::Ref<LayoutSettings>(panel);
    panel->Init();
    Layouts::AddFrameSetOrientation(panel);
    return panel;
}

void LayoutSettings::Init() {
    m_isHitTest = false; // the shown page hit-tests
    if (FrameParentControl* gate = mc_frameParentControl.get())
        gate->mDL_onResult = [self = eng::Ref<LayoutSettings>(this)](bool ok) {
            if (self) self->OnResultParentControl(ok);
        };
    // The pages hold this callback because the panel does not hit-test itself; the clicks they
    // hand over end in OnClick.
    auto toPanel = [self = eng::Ref<LayoutSettings>(this)](AButton& b) {
        if (self) self->OnClick(b);
    };
    if (FrameSettings* page = mc_frameSettings.get()) page->mDL_onOtherClick = toPanel;
    if (auto* page = dynamic_cast<FrameLegal*>(mc_frameLegal.get())) page->mDL_onOtherClick = toPanel;
    for (AFrame* f : {mc_frameSuport.get(), mc_frameProfile.get()})
        if (auto* page = dynamic_cast<FrameOneButton*>(f)) page->mDL_onOtherClick = toPanel;
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        mc_ysBgFon.SetSprite(s->_rect_180_angle_0_pivol_center());
        mc_ysTopBg.SetSprite(s->_rect_180_angle_0_pivol_topCenter());
        mc_ysButPlay.SetSprite(s->_exit());
    }
    if (Frames* f = mc_frames.get()) f->Init();
    for (auto& tab : ml_buttonFrame)
        if (tab) tab->Init();
    node().setActive(false);
}

void LayoutSettings::Show(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) {
    if (m_isOpen) return; // one opening at a time: a second call while up is dropped
    m_isOpen = true;
    m_isClosing = false;
    mDl_onZanuSettingClosed = std::move(_onZanuSettingClosed);
    mDL_onZanuFinish = std::move(_onZanuFinish);
    // No ad may be tapped past the gate: the banner goes with its strip while the panel is up.
    ScenarioBanner::PauseUnderFullScreen();
    if (IColliderForMainCameraGames* b = ColliderForMainCameraGames::_this()) b->SetFullScreen(true);
    eng::Ref<LayoutSettings> self(this);
    // The fades finish after Show has returned, so each step looks the panel up again and stops if
    // it is gone. The gate page is shown only in the second step, once the panel has come out of
    // the dark.
    Fader::_this()->StartingTo50([self] {
        LayoutSettings* p = self.get();
        if (!p) return;
        // Called but not cleared, because Hide calls the same function again with true.
        if (p->mDl_onZanuSettingClosed) p->mDl_onZanuSettingClosed(false);
        p->node().setActive(true);
        Fader::_this()->StartingFrom50([self] {
            LayoutSettings* q = self.get();
            if (q && q->mc_frames && q->mc_frameParentControl) q->mc_frames->Show(q->mc_frameParentControl.get());
        });
    });
}

void LayoutSettings::Hide() {
    // m_isOpen stays true until the last fade step, so m_isClosing is what stops a second tap on
    // close from starting the fades again. Show is refused for the same stretch.
    if (!m_isOpen || m_isClosing) return;
    m_isClosing = true;
    eng::Ref<LayoutSettings> self(this);
    Fader::_this()->StartingTo50([self] {
        LayoutSettings* p = self.get();
        if (!p) return;
        p->node().setActive(false);
        if (p->mc_frames) p->mc_frames->Hide();
        if (p->mDl_onZanuSettingClosed) p->mDl_onZanuSettingClosed(true);
        Fader::_this()->StartingFrom50([self] {
            LayoutSettings* q = self.get();
            if (!q) return;
            ScenarioBanner::ResumeAfterFullScreen();
            if (IColliderForMainCameraGames* b = ColliderForMainCameraGames::_this()) b->SetFullScreen(false);
            q->m_isOpen = false;
            q->m_isClosing = false;
            // Flags and callbacks are reset before finish runs, so finish may call Show at once;
            // clearing them afterwards would wipe what that new Show had stored.
            DL_OnZanuDone finish = std::move(q->mDL_onZanuFinish);
            q->mDL_onZanuFinish = nullptr;
            q->mDl_onZanuSettingClosed = nullptr;
            if (finish) finish();
        });
    });
}

void LayoutSettings::OnResultParentControl(bool _onParentControlResponse) {
    // Any answer but a right one closes the whole panel, and so does a right one when there is no
    // settings page to show.
    if (_onParentControlResponse && mc_frames && mc_frameSettings) mc_frames->Show(mc_frameSettings.get());
    else Hide();
}

void LayoutSettings::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b || !mc_frames) return;
    auto show = [this](AFrame* page) {
        if (page) mc_frames->Show(page);
    };
    switch (b->_eButton()) {
    case EButtonSettings::_EXIT_SETTINGS: Hide(); return;
    case EButtonSettings::_FRAME_SETTING: show(mc_frameSettings.get()); return;
    case EButtonSettings::_FRAME_LEGAL: show(mc_frameLegal.get()); return;
    case EButtonSettings::_FRAME_SUPORT: show(mc_frameSuport.get()); return;
    case EButtonSettings::_FRAME_PROFILE: show(mc_frameProfile.get()); return;
    default: return;
    }
}

void LayoutSettings::SetLanguage(int _languageID) {
    if (Frames* f = mc_frames.get()) f->SetLanguage(_languageID);
    static const char* kTabKeys[] = {"layoutsettings", "layoutlegal", "layoutsuport"};
    // The bound of 3 matches kTabKeys, whose order is the one in which the template builds the
    // tabs.
    if (ILocales* l = Locales::_this())
        for (std::size_t i = 0; i < ml_buttonFrame.size() && i < 3; ++i)
            if (ml_buttonFrame[i]) ml_buttonFrame[i]->SetLanguage(l->GetLocale(kTabKeys[i]));
    PlaceClose(!Layouts::IsPortrait(Layouts::_eScreenOrientation()));
    AutoCorectorForButtons();
}

void LayoutSettings::AutoCorectorForButtons() {
    ILayout* l = Layouts::_this();
    if (!l) return;
    const bool portrait = Layouts::IsPortrait(Layouts::_eScreenOrientation());
    const float step = portrait ? 0.028f : 0.055f, offset = portrait ? 0.03f : 0.08f;
    // Right-to-left languages read the strip from the right: each tab takes the mirrored place.
    const bool mirrored = Layouts::IsRightToLeft();
    const float stripWidth = -2 * l->_xLeft();
    float before = 0; // caption widths of the tabs before this one, hidden ones included
    for (std::size_t i = 0; i < ml_buttonFrame.size(); ++i) {
        ButtonSettingFrame* tab = ml_buttonFrame[i].get();
        // A tab skipped here adds no width, but the index still counts its step.
        if (!tab || !tab->_textName()) continue;
        // A tab's caption is one or two words ("Mentions légales"): the whole line is measured.
        const float width = tab->_textName()->measureWidth(tab->_textName()->text);
        // x is the caption's left edge, counted from the strip's left end. In portrait, widths of
        // 0.2, 0.15 and 0.2 give 0.03, 0.258 and 0.436. Mirrored on a strip 1.0 wide, the first
        // tab lands at 1.0 - 0.03 - 0.2 = 0.77, so its right edge keeps the 0.03 margin.
        const float x = before + offset + step * static_cast<float>(i);
        tab->SetCorector(mirrored ? stripWidth - x - width : x, width);
        before += width;
    }
}

// The close button ends the strip: at the right, or at the left in right-to-left languages.
void LayoutSettings::PlaceClose(bool _landscape) {
    ILayout* l = Layouts::_this();
    if (!l) return;
    const float side = Layouts::IsRightToLeft() ? -1.0f : 1.0f;
    // _xLeft is the negative left edge, so -side * _xLeft is the right edge for side 1 and the
    // left edge for side -1.
    if (mh_transRight) mh_transRight->setLocalPosition({-side * l->_xLeft(), 1, mh_transRight->localPosition().z});
    if (mc_ysButPlay.m_spRen) {
        const float size = _landscape ? 0.14f : 0.1f;
        mc_ysButPlay.SetSize({size, size});
        // Moves the button one size inward from that edge. The drop of 0.18 or 0.15 is half the
        // strip height set in SetOrientation (0.36 or 0.3), which centres the button in the strip.
        mc_ysButPlay.m_spRen->node().setLocalPosition({-side * size, -(_landscape ? 0.18f : 0.15f), -0.3f});
    }
}

void LayoutSettings::SetOrientation(bool _landscape) {
    if (Frames* f = mc_frames.get()) {
        if (_landscape) f->SetOrientationLandscape();
        else f->SetOrientationPortrait();
    }
    ILayout* l = Layouts::_this();
    if (!l) return;
    const eng::Vec2 full = l->_screenFullSize();
    mc_ysBgFon.SetSize(full);
    if (mh_transLeft) mh_transLeft->setLocalPosition({l->_xLeft(), 1, mh_transLeft->localPosition().z});
    mc_ysTopBg.SetSize({full.x, _landscape ? 0.36f : 0.3f});
    PlaceClose(_landscape);
    for (std::size_t i = 0; i < ml_buttonFrame.size(); ++i)
        if (ButtonSettingFrame* tab = ml_buttonFrame[i].get()) {
            // First places, by index alone: 0.1, 0.7 and 1.3 in landscape, 0.05, 0.35 and 0.65 in
            // portrait.
            if (_landscape) tab->SetOrientationLandscape(0.6f * static_cast<float>(i) + 0.1f);
            else tab->SetOrientationPortrait(0.3f * static_cast<float>(i) + 0.05f);
        }
    // Comes last because it measures the captions, whose font size differs between the
    // orientations.
    AutoCorectorForButtons();
}

} // namespace zanu
