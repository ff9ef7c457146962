#pragma once
// The root of a car object: its id, its parts, and what levels ask of a car
// (prepare, stop, honk or fire, faces, wheel disks, painting).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/cars/car_face.h"
#include "game/cars/workshop_tool_type.h"
#include "game/input/touch_object_events.h"

namespace game {

class Car_Fire;
class Car_Move;
class Car_Paint;
class Car_PaintSprites;
class TouchObject;

class Car_General : public eng::Component, public ITouchObject_Down {
public:
    int carID = 0;
    std::function<void(Car_General*)> OnCarGeneral_TouchDown;

    eng::Ref<Car_Move> script_Move;
    eng::Ref<Car_Paint> script_Paint;
    eng::Ref<Car_PaintSprites> script_PaintSprites;
    eng::Ref<Car_Face> script_Face;   ///< optional
    eng::Ref<Car_Fire> script_Fire;   ///< optional (cars with a cannon)
    eng::Ref<TouchObject> script_TouchObject;

    /// `isBg`: a background car (parallax, road traffic): not touchable, not drawable.
    void Init(bool isBg);
    void SetTouchActive();
    void Stop();
    /// Honks, or fires when the car has a cannon.
    void SetBeep();
    void SetFace(float setTime, Car_Face::FACE_TYPE faceType);
    void SetEyeHide(bool flag);
    /// One random disk, the same on every wheel.
    void SetWhellRnd();
    /// Disk `whellID` on every wheel, their sparkle, then a jump.
    void SetWhell(int whellID);
    void UpdateBodyPosition();
    /// The drawing set-up (not in the menu, the car selection or on exit).
    void InitPaint();
    bool CheckTouchTool(eng::Vec3 touchPos, WORKSHOP_TOOL_TYPE toolType);

    void OnTouch_Down(TouchObject& obj, const TouchList& touches) override;
};

} // namespace game
