#pragma once
// The settings page's music or sound switch: a tap slides the knob over about 0.11 s, then the
// switch takes the other state and writes it through ZanuCenter (the page is not told).
#include "sdk/ui/a_button.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class ButtonSettingSwitch : public AButtonSetting {
public:
    static constexpr float kToggleSpeed = 8.9f;
    static eng::Color GetColor(bool _status) {
        return _status ? eng::Color{0.259f, 0.796f, 0.435f, 1} : eng::Color{0.773f, 0.8f, 0.831f, 1};
    }

    YImage mh_sprIcon, mh_sprSwitchBg, mh_sprSwitchPoint;
    eng::Ref<eng::Node> mh_transPoint;
    eng::Ref<eng::TextMesh> mh_text;

    void Init(bool _status, std::shared_ptr<eng::Sprite> _icon);
    void SetStatus(bool _status);
    void SetOrientation(std::shared_ptr<eng::Sprite> _icon);
    void SetLanguage(const std::string& _textLocale) override;
    void Click(zanu::OnClick _onClick) override;
    bool _status() const { return m_status; }

private:
    eng::Routine IEToggle();
    float m_posXFinish = 0;
    bool m_status = true;
};

} // namespace zanu
