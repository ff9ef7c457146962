#pragma once
// The game's button: shows and hides with its animation, becomes touchable once
// shown, presses with a small scale animation, plays a tap sound and calls back.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_types.h"
#include "game/input/touch_object_events.h"
#include "game/toolkit/object_animation.h"

namespace game {

class ButtonGeneral_Animation;
class TouchObject;

class ButtonGeneral : public eng::Component, public ITouchObject_Down, public ITouchObject_Up {
public:
    enum class CLICK_TYPE : int { up = 0, down = 1 };
    using Callback = std::function<void(ButtonGeneral&)>;

    CLICK_TYPE clickType = CLICK_TYPE::up;
    SOUND_TYPE soundTypeTap = SOUND_TYPE::NONE;
    eng::Ref<ButtonGeneral_Animation> script_Animation;
    eng::Ref<TouchObject> script_TouchObject;
    eng::Ref<ObjectAnimation> script_ObjectAnimation;
    Callback OnButtonsGeneral_Click, OnButtonsGeneral_ShowComplete, OnButtonsGeneral_HideComplete;

    OBJECT_STATE ButtonState() const;
    void Init();
    void Show();
    void Hide();

    void OnTouch_Down(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_Up(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_UpOutside(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_UpUniversal(TouchObject&, const TouchList&) override {}
    virtual void OnObjectAnimation_HideComplete_Virtual() {}
    virtual void OnObjectAnimation_ShowComplete_Virtual() {}
    virtual void OnObjectAnimation_HideStart_Virtual() {}
    virtual void OnObjectAnimation_ShowStart_Virtual() {}
    virtual void OnClick_Complete_Virtual() {}
    virtual void Init_Virtual() {}

    /// Tap sound, the subclass hook, then the click callback.
    void OnClick_Complete();

private:
    bool PressAnimationActive() const;
};

} // namespace game
