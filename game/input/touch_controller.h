#pragma once
// The one dispatcher between the platform's fingers and the game. Once per
// frame it reads the fingers, finds the registered objects each concerns,
// keeps their per-finger states, drags movable objects and sends events to
// the objects and to scene-level receivers.
//
// Watch-list changes are queued and applied under the watch list's lock at the
// start of the next pass, so they never land during one and runs stay
// deterministic.
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/input/i_touch_controller.h"
#include "game/input/i_touch_source.h"
#include "game/input/touch_struct.h"
#include "game/input/touch_types.h"

namespace game {

class TouchObject;
class TouchObject_Velocity;
class TouchController_ObjectSort;

struct TouchController_EventStruct {
    eng::Ref<ITouchController> eventReceiver;
    bool isReceiveEnable = true;
};

class TouchController : public eng::Component {
public:
    static eng::Ref<TouchController> instance;

    bool isUseMultitouch = false;
    eng::Ref<TouchController_ObjectSort> script_ObjectSort;
    eng::Ref<TouchObject_Velocity> script_Velocity;
    std::vector<eng::Ref<TouchObject>> list_WatchTouchObject;
    std::vector<TouchController_EventStruct> list_EventStruct;
    bool isWatchEnable = true;
    std::vector<TouchStruct> list_SimpleTouchStructGUI;
    std::vector<TouchStruct> list_SimpleTouchStructMAIN;
    std::vector<TOUCH_OBJECT_TAG> list_LockObjectTag;
    /// Where the frame's fingers are read (not owned).
    ITouchSource* touchSource = nullptr;
    /// True for a screen point (pixels) that something over the game takes (the banner, a
    /// full-screen panel): a finger that comes down there is not the game's, for its whole touch.
    std::function<bool(eng::Vec2)> isScreenPointTaken;

    void Init();
    void SetActive(bool _isActive);
    /// Touches are being dispatched (not switched off by SetActive(false)).
    bool IsActive() const { return isRoutineRunning(watchRoutine_); }
    bool IsWatchEnable() const { return isWatchEnable; }
    void IsWatchEnable(bool value) { isWatchEnable = value; }

    void AddObject(TouchObject* obj);
    void AddObjectWithTouch(TouchObject* obj, const TouchList& touches);
    void RemoveObject(TouchObject* obj);
    void RemoveObjects(TOUCH_OBJECT_TAG objTag);
    void RemoveAllObjects();

    void AddEventReceiver(ITouchController* e);
    void RemoveEventReceiver(ITouchController* e);
    void EnableEventReceiver(ITouchController* e, bool flag);

    void LockWatchObject(TOUCH_OBJECT_TAG objectTag, bool flag);
    bool CheckLockWatchObject(TOUCH_OBJECT_TAG objectTag) const;
    TouchStruct* GetSimpleTouchStruct(int fingerID);
    void TouchesResetAll(TouchObject* objectExcept);
    float GetScrollVelocity() const;

    /// Whether the object is on the watch list now (queued changes not counted).
    bool IsWatched(const TouchObject* obj);
    /// One frame's pass: applies queued list changes, reads and dispatches.
    void OnWatch_Update();

protected:
    void onDestroy() override;

private:
    struct ListOperation {
        LIST_OPERATION_TYPE type;
        eng::Ref<TouchObject> object;
        TOUCH_OBJECT_TAG tag = TOUCH_OBJECT_TAG::none;
    };
    void QueueOperation(ListOperation op);
    void ApplyQueuedOperations();
    void ReadSamples(TouchList& began, TouchList& moved, TouchList& ended);
    /// Drops the touches of fingers that came down where isScreenPointTaken says.
    void DropTakenTouches(TouchList& began, TouchList& moved, TouchList& ended);
    void UpdateSimpleRecords(const TouchList& samples);
    void BeganPass(const TouchList& samples);
    void MovedPass(const TouchList& samples);
    void EndedPass(const TouchList& samples, const TouchObject* except = nullptr);
    bool Skipped(TouchObject* obj) const;
    std::vector<ITouchController*> EnabledReceivers();
    static TouchController_TouchesStruct& EntryFor(TouchesStructList& list, TouchObject* obj);

    std::mutex watchLock_; ///< the watch list's lock
    std::mutex queueLock_;
    std::vector<ListOperation> queue_;
    eng::RoutineHandle watchRoutine_;
    std::set<int> takenFingers_;
};

} // namespace game
