#pragma once
// The legal page: privacy policy and terms of use; each opens the details page over it (its own
// taps are off while the details are up). Other buttons go to the panel.
#include "sdk/ui/frame_one_button.h"

namespace zanu {

class FrameLegalDetails;

class FrameLegal : public AFrame {
public:
    static FrameLegal* _this();

    eng::Ref<eng::Node> mh_transButtons;
    eng::Ref<FrameLegalDetails> mc_frameLegalDetails;
    eng::Ref<ButtonSettingFrame> mc_buttonSettingFrame;
    /// Privacy policy, terms of use.
    std::vector<eng::Ref<ButtonSetting>> mmh_buttons;
    zanu::OnClick mDL_onOtherClick;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void OnHideFrameDetails();
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }

protected:
    void OnShow() override;
    void OnHide() override;
    void onDestroy() override;

private:
    void SetOrientation(bool _landscape);
};

} // namespace zanu
