#pragma once
// The parental gate before every link that leaves the game from a screen a child sees (an own
// ad's tap, the rate dialog's store link): the settings panel's addition question as a dialog of
// its own, in front of the ads and dialogs on the SDK's UI camera. Only a right answer opens the
// link; the close button opens nothing. While it is up, a full-screen tap area keeps taps from
// what lies under it, the touch blockers keep them from the game, and the SDK's per-second clock
// (the banner's display time with it) stands still. What it covers stays as it was.
// A studio shipping outside the children's section may switch it off in the SDK configuration;
// the links then open at once.
#include <functional>

#include "sdk/ui/a_view.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class FrameParentControl;

class LayoutParentalGate : public ALayout {
public:
    static constexpr const char* kPath = "LayoutParentalGate";
    /// Nearer the camera than the own ads (3, 4) and the dialogs (3).
    static constexpr float kPositionZ = 2;
    using DL_OnGate = std::function<void()>;

    static LayoutParentalGate* _this();
    /// Made once on first use, registered with Layouts and hidden; later calls return it.
    static LayoutParentalGate* Create();
    static void RegisterTemplate(eng::World& _world);

    /// Whether links out wait for the gate (on unless the configuration says otherwise).
    static void SetGuardsLinks(bool _isOn);
    static bool _guardsLinks();
    /// `_open` runs at once when the gate is off; otherwise after a right answer, and `_onAbandoned`
    /// when the gate is closed (or cannot be shown, or is already up for another link). True when
    /// the gate was shown and the answer is still to come.
    static bool OpenLink(DL_OnGate _open, DL_OnGate _onAbandoned = {});

    eng::Ref<FrameParentControl> mc_frameParentControl;
    /// Catches every tap beside the gate's buttons.
    YImageWithBox mc_ysBlocker;

    /// False (nothing shown, nothing called) while the gate is already up.
    bool Ask(DL_OnGate _onPassed, DL_OnGate _onAbandoned);
    bool _isOpen() const { return m_isOpen; }
    void OnClick(AButton&) override {} // the gate's page hit-tests its own buttons
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }

protected:
    void onDestroy() override;

private:
    void Init();
    void SetOrientation(bool _landscape);
    void OnResult(bool _isPassed);
    /// Closed: the clock and the blockers as they were before it opened.
    void Restore();

    DL_OnGate mDL_onPassed, mDL_onAbandoned;
    bool m_isOpen = false;
    bool m_timerWasPaused = false, m_blockersWereOn = false;
};

} // namespace zanu
