/*
 * Puts a question between a child's tap and a link out of the game. OpenLink either runs the link
 * at once, when guarding is off, or has the single instance Ask, which stores both callbacks,
 * pauses the clock, raises the blockers and shows the page. The page's answer comes back through
 * OnResult, which undoes this and then calls the callback that fits. If the dialog is destroyed
 * while open, onDestroy takes the abandoned path instead.
 */
#include "sdk/ui/layout_parental_gate.h"

#include "engine/core/world.h"
#include "sdk/core/thread_timer.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {
eng::Ref<LayoutParentalGate> g_instance;
bool g_guardsLinks = true;
} // namespace

LayoutParentalGate* LayoutParentalGate::_this() { return g_instance.get(); }

void LayoutParentalGate::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
    // Gone while up (the UI taken down): what it paused runs again; the link stays shut.
    if (!m_isOpen) return;
    Restore();
    DL_OnGate abandoned = std::move(mDL_onAbandoned);
    mDL_onPassed = nullptr;
    mDL_onAbandoned = nullptr;
    if (abandoned) abandoned();
}

void LayoutParentalGate::SetGuardsLinks(bool _isOn) { g_guardsLinks = _isOn; }
bool LayoutParentalGate::_guardsLinks() { return g_guardsLinks; }

LayoutParentalGate* LayoutParentalGate::Create() {
    if (g_instance) return g_instance.get();
    LayoutParentalGate* dialog = CreateLayout<LayoutParentalGate>(kPath, kPositionZ);
    if (!dialog) return nullptr;
    g_instance = eng::Ref<LayoutParentalGate>(dialog);
    dialog->Init();
    Layouts::AddFrameSetOrientation(dialog);
    return dialog;
}

bool LayoutParentalGate::OpenLink(DL_OnGate _open, DL_OnGate _onAbandoned) {
    if (!g_guardsLinks) {
        if (_open) _open();
        return false;
    }
    LayoutParentalGate* gate = Create();
    // _onAbandoned goes in as a copy because a refusing Ask calls neither callback, and the line
    // below still needs it.
    if (gate && gate->Ask(std::move(_open), _onAbandoned)) return true;
    // No gate to ask: the link stays shut.
    if (_onAbandoned) _onAbandoned();
    return false;
}

void LayoutParentalGate::Init() {
    m_isHitTest = false;
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mc_ysBlocker.SetSprite(s->_rect_180_angle_0_pivol_center());
    mc_ysBlocker.SetColor(eng::Color{0, 0, 0, 0});
    if (FrameParentControl* page = mc_frameParentControl.get()) {
        page->Init();
        page->mDL_onResult = [self = eng::Ref<LayoutParentalGate>(this)](bool _isPassed) {
            if (self) self->OnResult(_isPassed);
        };
    }
    node().setActive(false);
}

bool LayoutParentalGate::Ask(DL_OnGate _onPassed, DL_OnGate _onAbandoned) {
    FrameParentControl* page = mc_frameParentControl.get();
    // Refuses before any state changes, so a second Ask cannot overwrite the callbacks or saved
    // states of the question already up.
    if (m_isOpen || !page) return false;
    m_isOpen = true;
    mDL_onPassed = std::move(_onPassed);
    mDL_onAbandoned = std::move(_onAbandoned);
    if (ThreadTimer* t = ThreadTimer::_this()) {
        // Saved before pausing: a clock that was already stopped must still be stopped after the
        // gate closes. In that case m_timerWasPaused is true and Restore passes true back.
        m_timerWasPaused = t->_isAppPause();
        t->OnAppPause(true);
    }
    if (ColliderForMainCameraGames* b = ColliderForMainCameraGames::_thisBlockers()) {
        m_blockersWereOn = b->IsFullScreen();
        b->SetFullScreen(true);
    }
    node().setActive(true);
    page->Show();
    return true;
}

void LayoutParentalGate::OnResult(bool _isPassed) {
    // A repeated answer finds the gate closed and is dropped, so Restore cannot replay old states.
    if (!m_isOpen) return;
    Restore();
    node().setActive(false);
    if (FrameParentControl* page = mc_frameParentControl.get()) page->Hide();
    // Both callbacks leave the members before either runs, so a callback may itself call Ask. The
    // explicit nullptr is needed because a moved-from std::function has an unspecified value.
    DL_OnGate passed = std::move(mDL_onPassed), abandoned = std::move(mDL_onAbandoned);
    mDL_onPassed = nullptr;
    mDL_onAbandoned = nullptr;
    if (_isPassed && passed) passed();
    else if (!_isPassed && abandoned) abandoned();
}

void LayoutParentalGate::Restore() {
    m_isOpen = false;
    if (ThreadTimer* t = ThreadTimer::_this()) t->OnAppPause(m_timerWasPaused);
    if (ColliderForMainCameraGames* b = ColliderForMainCameraGames::_thisBlockers()) b->SetFullScreen(m_blockersWereOn);
}

void LayoutParentalGate::SetLanguage(int _languageID) {
    if (FrameParentControl* page = mc_frameParentControl.get()) page->SetLanguage(_languageID);
}

void LayoutParentalGate::SetOrientation(bool _landscape) {
    // The blocker has to span the whole screen in either orientation, or taps near an edge would
    // get past it.
    if (ILayout* l = Layouts::_this()) mc_ysBlocker.SetSize(l->_screenFullSize());
    if (FrameParentControl* page = mc_frameParentControl.get()) {
        if (_landscape) page->SetOrientationLandscape();
        else page->SetOrientationPortrait();
    }
}

void LayoutParentalGate::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* dialog = root.add<LayoutParentalGate>();
        ui::Image(root, "Blocker", {0, 0, 0.2f}, dialog->mc_ysBlocker, true);
        dialog->mc_frameParentControl = eng::Ref<FrameParentControl>(FrameParentControl::Build(root));
    });
}

} // namespace zanu
