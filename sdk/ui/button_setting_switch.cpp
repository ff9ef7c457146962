/*
 * Runs an on/off switch made of a knob, a background and an icon. SetStatus puts all three
 * straight into a state, and Click starts IEToggle, which animates towards the other state,
 * settles it with SetStatus and then passes it to ZanuCenter. SetStatus itself does not write to
 * ZanuCenter, so Init can show a state without storing it again.
 */
#include "sdk/ui/button_setting_switch.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/flow/routine.h"
#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layouts.h"

namespace zanu {

void ButtonSettingSwitch::Init(bool _status, std::shared_ptr<eng::Sprite> _icon) {
    SetStatus(_status);
    SetOrientation(std::move(_icon));
}

void ButtonSettingSwitch::SetOrientation(std::shared_ptr<eng::Sprite> _icon) {
    mh_sprIcon.SetSprite(std::move(_icon));
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        mh_sprSwitchBg.SetSprite(s->_switchBg());
        mh_sprSwitchPoint.SetSprite(s->_switchPoint());
    }
}

void ButtonSettingSwitch::SetStatus(bool _status) {
    m_status = _status;
    const float b = _status ? 0.04f : -0.04f;
    if (eng::Node* p = mh_transPoint.get()) {
        const eng::Vec3 l = p->localPosition();
        p->setLocalPosition({b, l.y, l.z});
    }
    // Signed distance to the other side, used by the next toggle. When on, the knob is at 0.04 and
    // the travel is -0.08, which ends at -0.04.
    m_posXFinish = -2 * b;
    mh_sprSwitchBg.SetColor(GetColor(m_status));
    mh_sprIcon.SetColor(GetColor(m_status));
}

void ButtonSettingSwitch::SetLanguage(const std::string& _textLocale) {
    if (eng::TextMesh* t = mh_text.get()) t->text = _textLocale + ":";
}

void ButtonSettingSwitch::Click(zanu::OnClick) {
    // A tap during the slide is dropped; a second routine would move the same knob from a midway
    // start.
    if (_isClickRunning()) return;
    m_clickRoutine = startRoutine(IEToggle());
}

eng::Routine ButtonSettingSwitch::IEToggle() {
    const eng::Color from = GetColor(m_status), to = GetColor(!m_status);
    eng::Node* knob = mh_transPoint.get();
    const float x0 = knob ? knob->localPosition().x : 0;
    float t = 0;
    while (t < 1) {
        co_await eng::nextFrame();
        // At 60 frames a second t grows by about 0.148 a frame, so the loop ends after 7 frames
        // with t near 1.04. The clamps below keep the knob and colour from overshooting.
        t += eng::Time::current().unscaledDeltaTime * kToggleSpeed;
        if (knob) {
            const eng::Vec3 l = knob->localPosition();
            knob->setLocalPosition({x0 + std::min(t, 1.0f) * m_posXFinish, l.y, l.z});
        }
        mh_sprSwitchBg.SetColor(eng::Color::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    }
    // m_status keeps the old state until here, and the icon changes colour only now. The flip must
    // come before the calls below, which pass on the new m_status.
    SetStatus(!m_status);
    if (ZanuCenter* c = ZanuCenter::_thisCenter()) {
        if (me_button == EButtonSettings::_SWITCH_MUSIC) c->SetMusic(m_status);
        else if (me_button == EButtonSettings::_SWITCH_SOUND) c->SetSound(m_status);
    }
    m_clickRoutine = {};
}

} // namespace zanu
