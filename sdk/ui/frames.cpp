/*
 * Keeps the one page on show in mi_aFrameActive and sends taps to it alone, while language and
 * orientation go to all five pages, so a hidden page is up to date when it opens. Init has to run
 * before _this() returns anything.
 */
#include "sdk/ui/frames.h"

namespace zanu {
namespace {
eng::Ref<Frames> g_instance;
} // namespace

eng::AnimationCurve DefaultButtonClickCurve() {
    return eng::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
}

Frames* Frames::_this() { return g_instance.get(); }

// The fallback is static, so its reference stays valid without a panel. A reference to the panel's
// own curve lasts only as long as the panel.
const eng::AnimationCurve& Frames::ButtonClickCurve() {
    static const eng::AnimationCurve fallback = DefaultButtonClickCurve();
    Frames* f = g_instance.get();
    return f && f->mac_buttonClick.length() > 0 ? f->mac_buttonClick : fallback;
}

void Frames::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void Frames::Init() {
    // The instance and the press curve are set before the pages' Init, so pages can already reach
    // both.
    g_instance = eng::Ref<Frames>(this);
    if (mac_buttonClick.length() == 0) mac_buttonClick = DefaultButtonClickCurve();
    ForEachPage([](AFrame& p) { p.Init(); });
}

// Null just hides the current page. Passing the page already shown hides it and shows it afresh.
void Frames::Show(AFrame* _iaFrameActiveType) {
    if (AFrame* shown = mi_aFrameActive.get()) shown->Hide();
    mi_aFrameActive = eng::Ref<AFrame>(_iaFrameActiveType);
    if (_iaFrameActiveType) _iaFrameActiveType->Show();
}

void Frames::Hide() {
    if (AFrame* shown = mi_aFrameActive.get()) shown->Hide();
    mi_aFrameActive.reset();
}

void Frames::OnClick(AButton& _aButton) {
    if (AFrame* shown = mi_aFrameActive.get()) shown->OnClick(_aButton);
}

void Frames::SetLanguage(int _languageID) {
    ForEachPage([_languageID](AFrame& p) { p.SetLanguage(_languageID); });
}
void Frames::SetOrientationPortrait() {
    ForEachPage([](AFrame& p) { p.SetOrientationPortrait(); });
}
void Frames::SetOrientationLandscape() {
    ForEachPage([](AFrame& p) { p.SetOrientationLandscape(); });
}

} // namespace zanu
