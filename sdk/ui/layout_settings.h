#pragma once
// The settings panel: fades to black, comes up with the parental gate, and only an answered gate
// leads to the settings page. The caller hears (false) when the screen is black before the panel
// shows, (true) when black again after it is gone, then finish once the screen is clear. While it
// is up the full-screen touch blockers are on and the banner is paused.
#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_types.h"
#include <vector>

#include "sdk/ui/a_frame.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/button_setting_frame.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class Frames;
class FrameParentControl;
class FrameSettings;

class LayoutSettings : public ALayout {
public:
    static constexpr const char* kPath = "LayoutSettings";
    static constexpr float kPositionZ = 4;
    static LayoutSettings* _this();
    /// Creates the panel once (initialised and registered with Layouts).
    static LayoutSettings* Create();
    /// Adds the panel's template to the world.
    static void RegisterTemplate(eng::World& _world);

    eng::Ref<Frames> mc_frames;
    eng::Ref<FrameParentControl> mc_frameParentControl;
    eng::Ref<FrameSettings> mc_frameSettings;
    eng::Ref<AFrame> mc_frameLegal, mc_frameSuport, mc_frameProfile;
    eng::Ref<eng::Node> mh_transLeft, mh_transRight;
    /// The tabs in caption order: settings, legal, support.
    std::vector<eng::Ref<ButtonSettingFrame>> ml_buttonFrame;
    YImage mc_ysBgFon;
    YImage mc_ysTopBg;
    YImageWithBox mc_ysButPlay;

    void Init();
    void Show(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish);
    void Hide() override;
    void OnResultParentControl(bool _onParentControlResponse);
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }
    bool _isOpen() const { return m_isOpen; }

protected:
    void onDestroy() override;

private:
    void SetOrientation(bool _landscape);
    void AutoCorectorForButtons();
    void PlaceClose(bool _landscape);
    DL_OnZanuSettingClosed mDl_onZanuSettingClosed;
    DL_OnZanuDone mDL_onZanuFinish;
    bool m_isOpen = false;
    bool m_isClosing = false;
};

} // namespace zanu
