#pragma once
// The settings page behind the gate: music and sound switches, the language list (only with two
// or more languages), more games, the site and rating links. Other buttons go to the panel.
#include <vector>

#include "sdk/ui/a_frame.h"
#include "sdk/ui/button_setting_frame.h"
#include "sdk/ui/button_setting_switch.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class FrameSettingsLanguage;

/// A settings button: background and tap area, caption.
class ButtonSetting : public AButtonSetting {
public:
    YImageWithBox mc_yIamgeWhithBox;
    eng::Ref<eng::TextMesh> mh_text;
    YImageWithBox& _yImageWithBox() { return mc_yIamgeWhithBox; }
    void SetLanguage(const std::string& _textLocale) override;
};

class FrameSettings : public AFrame {
public:
    static FrameSettings* _this();

    eng::Ref<eng::Node> mh_transButtons;
    eng::Ref<ButtonSettingFrame> mc_buttonSettingFrame;
    eng::Ref<FrameSettingsLanguage> mc_frameSettingsLanguage;
    eng::Ref<ButtonSettingSwitch> mc_butMusic, mc_butSound;
    eng::Ref<eng::SpriteRenderer> mh_butLanguageFlag;
    /// Language, more games, site, rate now.
    std::vector<eng::Ref<ButtonSetting>> mmh_buttons;
    /// Buttons this page does not handle (close): the panel's.
    zanu::OnClick mDL_onOtherClick;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void OnHideFrameLanguage();
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }

protected:
    void OnShow() override;
    void OnHide() override;
    void onDestroy() override;

private:
    void SetOrientation(bool _landscape);
    static bool HasLanguageChoice();
};

} // namespace zanu
