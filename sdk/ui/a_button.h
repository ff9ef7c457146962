#pragma once
// The SDK panels' buttons. A view's tap hit test finds the button under the pointer and calls
// Click with a delegate back to the view; AButtonSetting first runs its press animation (about
// 0.23 s; further taps on it meanwhile are dropped) and then hands the tap to the view.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/ui/e_button.h"
#include "sdk/ui/e_button_settings.h"

namespace eng {
class Node;
}

namespace zanu {

class AButton;
using OnClick = std::function<void(AButton& _aButton)>;

class IAButton {
public:
    virtual ~IAButton() = default;
    virtual void Click(OnClick _onClick) = 0;
};

class AButton : public eng::Component, public IAButton {
public:
    bool _isClickRunning() const { return isRoutineRunning(m_clickRoutine); }

protected:
    /// Calls the pending delegate with this button, then forgets it and the routine.
    virtual void OnClick();

    eng::RoutineHandle m_clickRoutine;
    zanu::OnClick mDL_onClick;
};

class AButtonSetting : public AButton {
public:
    static constexpr float kPressSpeed = 4.44f;

    EButtonSettings me_button = EButtonSettings::_NONE;
    /// The part scaled while pressed (this node when unset).
    eng::Ref<eng::Node> mh_trans;
    float m_clickScaleHeight = 0.08f;

    EButtonSettings _eButton() const { return me_button; }
    void Click(zanu::OnClick _onClick) override;
    virtual void SetLanguage(const std::string&) {}

protected:
    eng::Node& Trans() const;
    eng::Routine IEClick();
};

/// The dialogs' and own-ad layouts' buttons: the tap reaches the view at once, no animation; a tap
/// that arrives while one is being delivered (the same tap seen by a second view) is dropped.
class ButtonAdUnits : public AButton {
public:
    EButton me_button = EButton::_NONE;
    /// A value the view reads (a star's count).
    int m_value = 0;
    EButton _eButton() const { return me_button; }
    void Click(zanu::OnClick _onClick) override {
        if (mDL_onClick) return;
        mDL_onClick = std::move(_onClick);
        OnClick();
    }
};

} // namespace zanu
