#pragma once
// A workshop tool the child drags over the car (or a machine that slides in):
// it slides in and out, becomes touchable once in, sends its tip to the
// drawing plug-in and plays its sound and particles while over something it
// acts on.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"
#include "game/audio/audio_types.h"
#include "game/cars/car_face.h"
#include "game/cars/workshop_tool_type.h"
#include "game/input/touch_object_events.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class Car_General;
class ObjectAnimation;
class TouchObject;

class Workshop_Tool_General : public eng::Component,
                              public ITouchObject_Down,
                              public ITouchObject_Up,
                              public ITouchObject_Update {
public:
    using TOOL_TYPE = WORKSHOP_TOOL_TYPE;

    eng::Ref<eng::Node> _transform;
    eng::Ref<eng::Node> usingPoint;
    eng::Ref<TouchObject> script_TouchObject;
    eng::Ref<ObjectAnimation> script_ObjectAnimation;
    TOOL_TYPE toolType = TOOL_TYPE::none;
    SOUND_TYPE soundType = SOUND_TYPE::NONE;
    Car_Face::FACE_TYPE smile_TouchDown = Car_Face::FACE_TYPE::none;
    Car_Face::FACE_TYPE smile_TouchUp = Car_Face::FACE_TYPE::none;
    eng::Ref<eng::ParticleSystem> toolParticleSystem;
    eng::Ref<Car_General> carGeneral;
    eng::Vec3 _startPos;
    bool isSetToolWork_Delay = false;

    void Init(Car_General* car);
    void Show();
    void Hide();
    void SetToolMove(eng::Vec3 pos, const TouchList& touches);
    void SetToolWork(bool flag, bool isTouchUp);
    /// The tip's screen point (device pixels, main camera).
    eng::Vec3 UsingPointScreen() const;

    // touch receivers
    void OnTouch_Up(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_UpOutside(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_UpUniversal(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_DownMove_Update(TouchObject& obj, const TouchList& touches) override;
    void OnTouch_DownStay_Update(TouchObject&, const TouchList&) override {}
    eng::Vec3 OnTouch_DownPosition(TouchObject&, eng::Vec3 newWorldPos) override { return newWorldPos; }
    void OnTouch_Down(TouchObject& obj, const TouchList& touches) override;

    virtual void SetToolWork_Virtual(bool, bool) {}
    virtual void OnTouch_DownMove_Update_Virtual() {}
    virtual void OnTouch_Down_Virtual() {}
    virtual void OnTouch_UpUniversal_Virtual() {}
    virtual void Init_Virtual() {}
    virtual void OnObjectAnimation_ShowStart() {}
    virtual void OnObjectAnimation_ShowComplete();
    virtual void OnObjectAnimation_HideComplete() {}
    virtual void Show_Virtual() {}
    virtual void ToolUpdate() {}

protected:
    eng::Node& Transform();

private:
    eng::Routine EmissionOnNextFrame();
    eng::RoutineHandle emissionDelay_;
};

} // namespace game
