/*
 * Joins a button's parts: the object animation shows and hides it, the touch object delivers
 * presses, and the press animation scales it and reports the click. Init has to precede Show,
 * because it installs the callbacks that register a shown button with TouchController. A press
 * travels from the OnTouch methods to ButtonGeneral_Animation and comes back through
 * OnClick_Complete.
 */
#include "game/toolkit/button_general.h"

#include "engine/core/node.h"
#include "game/audio/audio_controller.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"
#include "game/toolkit/button_general_animation.h"

namespace game {

OBJECT_STATE ButtonGeneral::ButtonState() const {
    // A button without an object animation counts as shown.
    return script_ObjectAnimation ? script_ObjectAnimation->ObjectState() : OBJECT_STATE::show;
}

void ButtonGeneral::Init() {
    if (ButtonGeneral_Animation* a = script_Animation.get()) a->Init(this);
    // A receiver that is already set is kept; only an empty one falls back to this node.
    if (TouchObject* t = script_TouchObject.get())
        if (!t->objectEventReceiver) t->objectEventReceiver = eng::Ref<eng::Node>(&node());
    if (ObjectAnimation* oa = script_ObjectAnimation.get()) {
        eng::Ref<ButtonGeneral> self(this);
        oa->OnObjectAnimation_ShowStart = [self](ObjectAnimation&) {
            if (self) self->OnObjectAnimation_ShowStart_Virtual();
        };
        oa->OnObjectAnimation_ShowComplete = [self](ObjectAnimation&) {
            if (!self) return;
            self->OnObjectAnimation_ShowComplete_Virtual();
            // Registration waits for the end of the show animation, so the touch controller does
            // not get a button that is still moving in.
            if (TouchController* tc = TouchController::instance.get()) tc->AddObject(self->script_TouchObject.get());
            if (ButtonGeneral_Animation* a = self->script_Animation.get())
                if (a->script_IdleAnimation) a->SetIdleAnimation(a->script_IdleAnimation->idleSideStart);
            if (self->OnButtonsGeneral_ShowComplete) self->OnButtonsGeneral_ShowComplete(*self);
        };
        oa->OnObjectAnimation_HideStart = [self](ObjectAnimation&) {
            if (!self) return;
            if (ButtonGeneral_Animation* a = self->script_Animation.get()) a->IdleStop();
            self->OnObjectAnimation_HideStart_Virtual();
        };
        oa->OnObjectAnimation_HideComplete = [self](ObjectAnimation&) {
            if (!self) return;
            self->OnObjectAnimation_HideComplete_Virtual();
            if (self->OnButtonsGeneral_HideComplete) self->OnButtonsGeneral_HideComplete(*self);
        };
        oa->Init();
    }
    Init_Virtual();
}

void ButtonGeneral::Show() {
    if (ObjectAnimation* oa = script_ObjectAnimation.get()) oa->Show();
}

void ButtonGeneral::Hide() {
    // Unregistered before the hide animation starts, so that a button on its way out is no longer
    // offered for touches.
    if (TouchController* tc = TouchController::instance.get()) tc->RemoveObject(script_TouchObject.get());
    if (ObjectAnimation* oa = script_ObjectAnimation.get()) oa->Hide();
}

bool ButtonGeneral::PressAnimationActive() const {
    return script_Animation && script_Animation->node().activeInHierarchy();
}

void ButtonGeneral::OnTouch_Down(TouchObject&, const TouchList&) {
    ButtonGeneral_Animation* a = script_Animation.get();
    if (!a) return;
    // In down mode the click fires right here, and the later release does nothing because the up
    // handlers test for CLICK_TYPE::up.
    if (clickType == CLICK_TYPE::up) a->TouchDown();
    else a->Click();
}

void ButtonGeneral::OnTouch_Up(TouchObject&, const TouchList&) {
    ButtonGeneral_Animation* a = script_Animation.get();
    // With no press animation to report the click, it fires on release whatever clickType says.
    if (!a) {
        OnClick_Complete();
        return;
    }
    // If the animation's node went inactive while the button was held, the release gives no click.
    if (clickType == CLICK_TYPE::up && PressAnimationActive()) a->TouchUp(true);
}

void ButtonGeneral::OnTouch_UpOutside(TouchObject&, const TouchList&) {
    ButtonGeneral_Animation* a = script_Animation.get();
    // Passing false shrinks the button back without a click, which lets the player cancel by
    // sliding off.
    if (a && clickType == CLICK_TYPE::up && PressAnimationActive()) a->TouchUp(false);
}

void ButtonGeneral::OnClick_Complete() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(soundTypeTap);
    OnClick_Complete_Virtual();
    eng::Ref<ButtonGeneral> self(this);
    if (OnButtonsGeneral_Click) OnButtonsGeneral_Click(*this);
}

} // namespace game
