#pragma once
// A tab of the settings panel: caption and underline in the active colour while its page is
// shown (then it cannot be tapped), in the disabled colour otherwise.
#include "sdk/ui/a_button.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class ButtonSettingFrame : public AButtonSetting {
public:
    eng::Ref<eng::TextMesh> mh_textName;
    YImage mh_spRenLine;
    eng::Ref<eng::BoxCollider2D> mh_boxCollider;

    eng::TextMesh* _textName() const { return mh_textName.get(); }
    void Init();
    void SetActive();
    void SetDisabled();
    void SetOrientationPortrait(float _posX);
    void SetOrientationLandscape(float _posX);
    void SetCorector(float _posX, float _widthText);
    void SetLanguage(const std::string& _textLocale) override;

private:
    void SetColor(eng::Color _color);
    void SetOrientation(float _posX, float _y, int _fontSize, float _offsetX, float _width);
};

} // namespace zanu
