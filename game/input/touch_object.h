/*
 * Couples the settings of a touchable object with its per-finger records and the events sent from
 * them. Init finds the receivers and connects the script hooks, so it must run before events are
 * expected, unless these are assigned by hand. The hit test only reads settings, while the
 * position, distance and event methods share `list_TouchStruct`. A drag step goes through
 * GetMovePosition, OnTouch_EventDownPosition and UpdateMovePosition, and none of them calls the
 * next.
 */
#pragma once
// Makes a scene object touchable: hit test, one state per finger, dragging,
// and the dispatcher's passes turned into events for receivers and callbacks.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object_events.h"
#include "game/input/touch_struct.h"
#include "game/input/touch_types.h"

namespace game {

class objectSizeGetter;
class TouchObject_Lifter;
class TouchObject_Swipe;
class TouchObject_Velocity;

class TouchObject : public eng::Component {
public:
    // Selects which of the `self...` fields the hit test reads; the others are ignored, even when
    // set.
    enum class TOUCH_REGESTRATION_TYPE : int {
        none = 0, spriteRenderer = 1, collider2D = 2, objectSize = 3,
        list_spriteRenderer = 4, list_collider2D = 5, list_objectSize = 6
    };
    enum class CAMERA_USING_TYPE : int { Main = 0, UI = 1 };
    // What a release does to a dragged node: leave it, return it to its start, or restore only its
    // starting z.
    enum class ENDED_EVENT_TYPE : int { none = 0, start_pos = 1, start_z_order = 2 };
    using TouchCallback = std::function<void(TouchObject&, const TouchList&)>;

    // --- settings
    eng::Ref<eng::Node> _transform;
    // Node searched by Init() for the receiver interfaces. When null, only receivers assigned by
    // hand and the callbacks get events.
    eng::Ref<eng::Node> objectEventReceiver;
    TOUCH_OBJECT_TAG touchObjectTag = TOUCH_OBJECT_TAG::def;
    // With the default the object is never hit, so a shape has to be chosen.
    TOUCH_REGESTRATION_TYPE touchRegType = TOUCH_REGESTRATION_TYPE::none;
    CAMERA_USING_TYPE cameraUsingType = CAMERA_USING_TYPE::Main;
    // Guards the lifter, the velocity reset and the placement on release; swipes and events work
    // without it.
    bool isCanMove = false;
    eng::Ref<eng::SpriteRenderer> selfSpriteRenderer;
    eng::Ref<eng::Collider2D> selfCollider2D;
    eng::Ref<objectSizeGetter> selfSizeGetter;
    std::vector<eng::Ref<eng::SpriteRenderer>> list_SelfSpriteRenderer;
    std::vector<eng::Ref<eng::Collider2D>> list_SelfCollider2D;
    std::vector<eng::Ref<objectSizeGetter>> list_SelfSizeGetter;
    // Must match the space in which the drag shift is to be applied; the two camera spaces leave x
    // and y unchanged when there is no camera.
    COORDINATE_USING_TYPE moveCoordUsing = COORDINATE_USING_TYPE::worldPoint;
    eng::Ref<eng::Node> moveTransform;
    ENDED_EVENT_TYPE endedEventType = ENDED_EVENT_TYPE::none;
    // World z given to the node while it is dragged. Smaller z counts as nearer the front in the
    // object sort, so -50 lifts it above objects at 0.
    float objectMoveZOrder = -50;
    eng::Ref<TouchObject_Lifter> script_Lifter;
    eng::Ref<TouchObject_Velocity> script_Velocity;
    eng::Ref<TouchObject_Swipe> script_Swipe;

    // --- run-time state
    eng::Ref<ITouchObject_Down> eventReceiverDown;
    eng::Ref<ITouchObject_Up> eventReceiverUp;
    eng::Ref<ITouchObject_Update> eventReceiverUpdate;
    eng::Ref<ITouchObject_Swipe> eventReceiverSwipe;
    eng::Ref<ITouchObject_Lifter> eventReceiverLifter;
    // Optional; an empty callback is skipped. Each runs after the receiver's method for the same
    // event.
    TouchCallback OnTouchObject_TouchDown, OnTouchObject_TouchUp, OnTouchObject_TouchUpOutside,
        OnTouchObject_TouchUpUniversal, OnTouchObject_DownMove_Update, OnTouchObject_DownStay_Update;
    /// One state per finger that ever touched the object (stable addresses).
    std::deque<TouchStruct> list_TouchStruct;

    void Init();
    bool CheckContainsPos(eng::Vec2 screenTouchPos);
    // Creates the finger's record if needed and does not return null.
    TouchStruct* SetTouchPosition(eng::Vec2 screenPos, int fingerID, TouchPhase touchPhase);
    TouchStruct* GetTouchStruct(int fingerID, bool onlyTouches);
    std::vector<int> GetTouchesFingerID() const;
    void SetTouchEnd(int fingerID);
    void SetTouchEnd();
    void SetTouchEndExcept(int fingerID);
    bool IsLockToCheck() const { return isLockToCheck; }
    void IsLockToCheck(bool value);
    void SetTouchUpOutsideManual();
    // Needs the finger's record to be touching, so call it after SetTouchPosition.
    float GetStartTouchDistance(int fingerID);
    eng::Vec3 GetMovePosition(const PositionStruct* shiftStruct);
    void UpdateMovePosition(eng::Vec3 newWorldPos);
    eng::Vec3 OnTouch_EventDownPosition(eng::Vec3 newWorldPos);
    float GetShiftVelocity() const;
    eng::Node* MoveTransform();
    eng::Camera* GetWatchCamera() const;
    /// The world z of `_transform`.
    virtual float GetZOrder();

    // --- events, called by the dispatcher
    void OnTouch_EventDown(const TouchList& touches);
    void OnTouch_EventUp(const TouchList& touches);
    void OnTouch_EventUpOutside(const TouchList& touches);
    void OnTouch_EventUpUniversal(const TouchList& touches);
    void OnTouch_EventMove_DownUpdate(const TouchList& touches);
    void OnTouch_EventDown_StayUpdate(const TouchList& touches);

    void OnLifter_PositionUpdate(eng::Vec2 shift);
    void OnSwipe_Swipe(SWIPE_DIRECTION direction);

protected:
    void awake() override;

private:
    bool HitSprite(eng::SpriteRenderer* s, eng::Vec3 p) const;
    bool HitCollider(eng::Collider2D* c, eng::Vec3 p) const;
    bool HitSize(objectSizeGetter* g, eng::Vec3 p) const;
    void ReleaseAction(const TouchList& touches);
    eng::Node* Transform();
    // Only stored and reported here. CheckContainsPos does not look at it, so the caller has to.
    bool isLockToCheck = false;
};

} // namespace game
