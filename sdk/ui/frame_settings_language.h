#pragma once
// The language list over the settings page: one item per available language (two columns in
// landscape, one in portrait). Choosing an item switches Locales and renames the list at once;
// the back button tells every SDK view and slides the list out.
#include <vector>

#include "sdk/ui/a_frame.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class ButtonSettingsLanguage : public AButtonSetting {
public:
    YImageWithBox mh_sprBG;
    eng::Ref<eng::SpriteRenderer> mh_sprFlag;
    eng::Ref<eng::TextMesh> m_textName;
    int _languageID() const { return m_languageID; }
    void Init(float _x, float _y, int _languageID, std::shared_ptr<eng::Sprite> _iconFlag);
    void SetPosition(float _x, float _y);
    void SetLanguage();
    void SetActive();
    void SetDisabled();

private:
    int m_languageID = 10;
};

class FrameSettingsLanguage : public AFrame {
public:
    YImageWithBox mc_ysButBack;
    YImage mc_ysBgFon;
    eng::Ref<eng::Node> mh_transListButtonsLanguages;
    eng::Ref<eng::TextMesh> mh_textTitle;
    std::vector<eng::Ref<ButtonSettingsLanguage>> ml_buttonSetingLanguageItems;
    /// Called once the list has slid out.
    std::function<void()> mDL_onHidden;

    void Init() override;
    void InitLocal() override;
    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override;
    void SetOrientationLandscape() override;
    ButtonSettingsLanguage* _active() const { return mc_buttonSettingsLanguageActive.get(); }

private:
    eng::Routine IEShow();
    eng::Routine IEHide();
    ButtonSettingsLanguage* MakeItem();
    eng::Ref<ButtonSettingsLanguage> mc_buttonSettingsLanguageActive;
};

} // namespace zanu
