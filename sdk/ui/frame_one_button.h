#pragma once
// The support and profile pages: one captioned button each, with no action of their own; every
// other button (the panel's close button, the tabs) goes to the panel.
#include <string>

#include "sdk/ui/a_frame.h"
#include "sdk/ui/button_setting_frame.h"
#include "sdk/ui/frame_settings.h"

namespace zanu {

class FrameOneButton : public AFrame {
public:
    eng::Ref<eng::Node> mh_transButtons;
    eng::Ref<ButtonSettingFrame> mc_buttonSettingFrame;
    std::vector<eng::Ref<ButtonSetting>> mmh_buttons;
    zanu::OnClick mDL_onOtherClick;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override;
    void SetOrientationLandscape() override;

protected:
    void OnShow() override;
    void OnHide() override;
    /// The locale key of the button's caption.
    virtual const char* CaptionKey() const = 0;
};

class FrameSuport : public FrameOneButton {
protected:
    const char* CaptionKey() const override { return "suportemail"; }
};

class FrameProfile : public FrameOneButton {
protected:
    const char* CaptionKey() const override { return "profilesignIn"; }
};

/// Portrait: the buttons' group at y -0.2 and scale 0.7; landscape at y 0 and scale 1.
void PlaceButtonGroup(eng::Node* _group, bool _landscape);

} // namespace zanu
