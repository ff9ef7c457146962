#pragma once
// Tie-break for new downs: a finger goes down on one object only.
#include "engine/core/component.h"
#include "game/input/i_touch_controller.h"

namespace game {

class TouchController_ObjectSort : public eng::Component {
public:
    enum class OBJECT_RETURN_MODE : int { all = 0, z_order_front = 1, distance_min = 2 };
    OBJECT_RETURN_MODE objectReturnMode = OBJECT_RETURN_MODE::z_order_front;

    /// Not called by the dispatcher.
    virtual void OnTouch_Move(eng::Vec3 /*prevPos*/, eng::Vec3 /*curPos*/) {}
    /// Not called by the dispatcher.
    virtual void OnTouch_End_ListSort(TouchesStructList& /*list_touchup*/, TouchesStructList& /*list_touchupoutside*/) {}
    /// Keeps, per finger, only the front-most (or nearest) object.
    virtual void OnTouch_Began_ListSort(TouchesStructList& list_TouchesStruct);
};

} // namespace game
