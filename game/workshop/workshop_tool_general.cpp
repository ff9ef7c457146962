/*
 * Takes a workshop tool through sliding in, being dragged over the car, and gliding back or
 * sliding out. Init hooks up the slide's events and records the resting depth, so it has to run
 * before Show and Hide. The touch object is registered when the slide-in completes and removed
 * when hiding begins. Touch callbacks send the tip's screen point to the car's paint script, then
 * call SetToolWork, which switches sound and particles. Subclasses join in through the _Virtual
 * hooks.
 */
#include "game/workshop/workshop_tool_general.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/cars/car_paint.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_position.h"

namespace game {

namespace {
constexpr float kGlideBackSpeed = 5;
constexpr float kSoundFadeOut = 0.5f;
} // namespace

// The node being moved may differ from the component's own node, which is the fallback.
eng::Node& Workshop_Tool_General::Transform() { return _transform ? *_transform : node(); }

void Workshop_Tool_General::Init(Car_General* car) {
    carGeneral = eng::Ref<Car_General>(car);
    if (TouchObject* touch = script_TouchObject.get()) touch->Init();
    if (ObjectAnimation* slide = script_ObjectAnimation.get()) {
        // The callbacks capture a reference and test it, so a slide event is dropped when the tool
        // no longer resolves.
        eng::Ref<Workshop_Tool_General> self(this);
        slide->OnObjectAnimation_ShowStart = [self](ObjectAnimation&) {
            if (self) self->OnObjectAnimation_ShowStart();
        };
        slide->OnObjectAnimation_ShowComplete = [self](ObjectAnimation&) {
            if (self) self->OnObjectAnimation_ShowComplete();
        };
        slide->OnObjectAnimation_HideComplete = [self](ObjectAnimation&) {
            if (self) self->OnObjectAnimation_HideComplete();
        };
        slide->Init();
    }
    // Only its z is used later: the depth that Hide and a release put the tool back to.
    _startPos = Transform().position();
    Init_Virtual();
}

void Workshop_Tool_General::Show() {
    Show_Virtual();
    if (ObjectAnimation* slide = script_ObjectAnimation.get()) slide->Show();
}

void Workshop_Tool_General::Hide() {
    if (TouchController* tc = TouchController::instance.get())
        if (TouchObject* touch = script_TouchObject.get()) tc->RemoveObject(touch);
    // A held tool is lifted towards the camera; it leaves at its own depth, or the slide (timed by
    // the distance, depth included) would take many seconds.
    eng::Node& t = Transform();
    t.setPosition({t.position().x, t.position().y, _startPos.z});
    if (ObjectAnimation* slide = script_ObjectAnimation.get()) slide->Hide();
}

void Workshop_Tool_General::OnObjectAnimation_ShowComplete() {
    if (TouchController* tc = TouchController::instance.get())
        if (TouchObject* touch = script_TouchObject.get()) tc->AddObject(touch);
}

// Jumps the tool to pos in x and y, keeping its depth, and registers it together with the given
// touches. Ignored unless the slide is in its show state, so a tool still sliding is left alone.
void Workshop_Tool_General::SetToolMove(eng::Vec3 pos, const TouchList& touches) {
    ObjectAnimation* slide = script_ObjectAnimation.get();
    if (!slide || slide->ObjectState() != OBJECT_STATE::show) return;
    eng::Node& t = Transform();
    // A glide back from an earlier release may still be running and would pull the tool away from
    // the new position.
    node().world().tweens().stop(&t, false);
    t.setPosition({pos.x, pos.y, t.position().z});
    if (TouchObject* touch = script_TouchObject.get()) {
        // Fingers already on the tool are let go and its work ended first, so the new touches
        // begin from a released state.
        if (!touch->GetTouchesFingerID().empty()) {
            touch->SetTouchUpOutsideManual();
            SetToolWork(false, true);
        }
        if (TouchController* tc = TouchController::instance.get()) tc->AddObjectWithTouch(touch, touches);
    }
}

eng::Vec3 Workshop_Tool_General::UsingPointScreen() const {
    // Without a usingPoint the tool's own node counts as the tip.
    const eng::Node* tip = usingPoint ? usingPoint.get() : &node();
    CameraController* cc = CameraController::instance.get();
    eng::Camera* cam = cc ? cc->MainCamera() : nullptr;
    return cam ? cam->worldToScreen(tip->position()) : tip->position();
}

void Workshop_Tool_General::OnTouch_Down(TouchObject&, const TouchList&) {
    Car_General* car = carGeneral.get();
    if (car && smile_TouchDown != Car_Face::FACE_TYPE::none) car->SetFace(0, smile_TouchDown);
    if (car) car->script_Paint->OnTouch_Down(UsingPointScreen());
    SetToolWork(true, false); // the touch-down already works on the car (a dab, a sticker): it sounds
    OnTouch_Down_Virtual();
}

void Workshop_Tool_General::OnTouch_DownMove_Update(TouchObject&, const TouchList&) {
    if (Car_General* car = carGeneral.get()) car->script_Paint->OnTouch_Drag(UsingPointScreen());
    SetToolWork(true, false);
    OnTouch_DownMove_Update_Virtual();
}

void Workshop_Tool_General::OnTouch_Up(TouchObject&, const TouchList&) {}
void Workshop_Tool_General::OnTouch_UpOutside(TouchObject&, const TouchList&) {}

void Workshop_Tool_General::OnTouch_UpUniversal(TouchObject&, const TouchList&) {
    Car_General* car = carGeneral.get();
    if (car && smile_TouchDown != Car_Face::FACE_TYPE::none) car->SetFace(0, smile_TouchUp);
    eng::Node& t = Transform();
    const eng::Vec3 p = t.position();
    t.setPosition({p.x, p.y, _startPos.z});
    if (car) car->script_Paint->OnTouch_Up(UsingPointScreen());
    // A tool sliding out (or gone) stays on its way: gliding back would stop its slide.
    if (ObjectAnimation* slide = script_ObjectAnimation.get(); slide && slide->ObjectState() == OBJECT_STATE::show)
        if (ObjectPosition* place = slide->script_ObjectPosition.get()) {
            // An older tween on this node is stopped first, or two moves would pull on it at once.
            node().world().tweens().stop(&t, false);
            node().world().tweens().move(&t, place->ShowPos(), 0).setSpeed(kGlideBackSpeed).setEase(eng::Ease::Linear);
        }
    SetToolWork(false, true);
    OnTouch_UpUniversal_Virtual();
}

// The flag only asks for work: the tool counts as working when there is also a car and its paint
// script accepts this tool type at the tip. This runs on every drag update, so the steps below
// have to stand repetition.
void Workshop_Tool_General::SetToolWork(bool flag, bool isTouchUp) {
    Car_General* car = carGeneral.get();
    // This is the world position, unlike the projected point the drawing calls receive.
    const eng::Vec3 tip = usingPoint ? usingPoint->position() : node().position();
    const bool working = flag && car && car->script_Paint->CheckTouchTool(tip, toolType);
    if (eng::ParticleSystem* particles = toolParticleSystem.get(); particles && particles->emissionEnabled != working) {
        if (!working) {
            if (isSetToolWork_Delay) stopRoutine(emissionDelay_);
            isSetToolWork_Delay = false;
            particles->emissionEnabled = false;
        } else if (!isSetToolWork_Delay) {
            // emissionEnabled stays false until the routine is past its wait, so later drag
            // updates reach this branch again; the flag keeps them from starting a second routine.
            emissionDelay_ = startRoutine(EmissionOnNextFrame());
        }
    }
    if (AudioController* audio = AudioController::Instance()) {
        if (working) audio->PlaySoundOnce(soundType, true, 0);
        else audio->StopSound(soundType, kSoundFadeOut);
    }
    // The hook gets the checked state, not the raw flag. It is false both off the car and on
    // release, and isTouchUp tells the two apart.
    SetToolWork_Virtual(working, isTouchUp);
}

eng::Routine Workshop_Tool_General::EmissionOnNextFrame() {
    isSetToolWork_Delay = true;
    co_await eng::nextFrame();
    // Looked up again after the wait, since the particle system may have gone in the meantime.
    if (eng::ParticleSystem* particles = toolParticleSystem.get()) {
        particles->emissionEnabled = true;
        if (!particles->isEmitting()) particles->play();
    }
    isSetToolWork_Delay = false;
}

} // namespace game
