/*
 * Splits a touchable object's events into five small interfaces, so a component implements just
 * the ones it needs. TouchObject::Init looks each of them up on the receiver node, and a missing
 * one is simply skipped.
 */
#pragma once
// Receiver interfaces of a touchable object's events; each method gets the object.
#include "engine/core/math.h"
#include "game/input/touch_types.h"

namespace game {

class TouchObject;

enum class SWIPE_DIRECTION : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

class ITouchObject_Down {
public:
    virtual ~ITouchObject_Down() = default;
    virtual void OnTouch_Down(TouchObject& obj, const TouchList& touches) = 0;
};

class ITouchObject_Up {
public:
    virtual ~ITouchObject_Up() = default;
    virtual void OnTouch_Up(TouchObject& obj, const TouchList& touches) = 0;
    // A manual end through SetTouchUpOutsideManual also arrives here, possibly with an empty list
    // and without a universal event.
    virtual void OnTouch_UpOutside(TouchObject& obj, const TouchList& touches) = 0;
    // For a movable object this comes after the node has been put in its release position.
    virtual void OnTouch_UpUniversal(TouchObject& obj, const TouchList& touches) = 0;
};

class ITouchObject_Update {
public:
    virtual ~ITouchObject_Update() = default;
    virtual void OnTouch_DownMove_Update(TouchObject& obj, const TouchList& touches) = 0;
    virtual void OnTouch_DownStay_Update(TouchObject& obj, const TouchList& touches) = 0;
    /// The position to use for a drag to `newWorldPos`.
    virtual eng::Vec3 OnTouch_DownPosition(TouchObject& obj, eng::Vec3 newWorldPos) = 0;
};

class ITouchObject_Swipe {
public:
    virtual ~ITouchObject_Swipe() = default;
    virtual void OnTouch_Swipe(TouchObject& obj, SWIPE_DIRECTION swipeDirection) = 0;
};

class ITouchObject_Lifter {
public:
    virtual ~ITouchObject_Lifter() = default;
    // The shift comes from a 2D value, so its z is 0.
    virtual void OnTouch_LifterUpdate(TouchObject& obj, eng::Vec3 shift) = 0;
};

} // namespace game
