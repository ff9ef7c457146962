/*
 * Runs a routine that once a frame turns finger samples into calls on watched objects and scene
 * receivers. A pass applies the queued list changes, sorts the samples into began, moved and
 * ended, drops those of taken fingers and hands each non-empty group to its own method. Those
 * methods pick the objects concerned while holding watchLock_ and release it before the rounds of
 * events, so a handler can call back into the controller. TouchesResetAll feeds made-up releases
 * through the same EndedPass. Nothing is dispatched until Init has started the routine and
 * touchSource is set.
 */
#include "game/input/touch_controller.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/flow/routine.h"
#include "game/input/touch_controller_object_sort.h"
#include "game/input/touch_object.h"
#include "game/input/touch_object_velocity.h"
#include "game/toolkit/camera_controller.h"

namespace game {

eng::Ref<TouchController> TouchController::instance;

namespace {
eng::Routine WatchLoop(eng::Ref<TouchController> self) {
    // The reference reads as null once the controller is deleted, which ends the loop instead of
    // touching a dead object.
    while (self) {
        self->OnWatch_Update();
        co_await eng::nextFrame();
    }
}
} // namespace

void TouchController::onDestroy() {
    // Cleared only when it still points here, so destroying an old controller leaves a newer one
    // that has run Init in place.
    if (instance.get() == this) instance.reset();
}

void TouchController::Init() {
    instance = eng::Ref<TouchController>(this);
    SetActive(true);
}

// Only the dispatch stops: the node is shared with the audio, the cameras and the back key.
void TouchController::SetActive(bool _isActive) {
    if (_isActive) {
        // The running check keeps a second call from starting another loop, which would dispatch
        // every frame twice.
        if (!isRoutineRunning(watchRoutine_)) watchRoutine_ = startRoutine(WatchLoop(eng::Ref<TouchController>(this)));
    } else {
        stopRoutine(watchRoutine_);
        watchRoutine_ = {};
    }
}

// --- watch list

void TouchController::QueueOperation(ListOperation op) {
    std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(op));
}

void TouchController::ApplyQueuedOperations() {
    // watchLock_ is taken before queueLock_. Keep that order in new code that needs both, or two
    // threads could block each other.
    std::lock_guard watch(watchLock_);
    std::vector<ListOperation> ops;
    {
        std::lock_guard lock(queueLock_);
        // Swapping empties the queue in one step, so queueLock_ is held only briefly and
        // operations queued from here on wait for the next pass. Order is kept: an add followed by
        // a remove of the same object leaves it unwatched.
        ops.swap(queue_);
    }
    auto& list = list_WatchTouchObject;
    for (auto& op : ops) {
        switch (op.type) {
        case LIST_OPERATION_TYPE::add_object:
            // The reference may have gone null while the operation waited, and a second entry for
            // one object would make the passes visit it twice.
            if (op.object && std::find(list.begin(), list.end(), op.object) == list.end()) list.push_back(op.object);
            break;
        case LIST_OPERATION_TYPE::remove_object: list.erase(std::remove(list.begin(), list.end(), op.object), list.end()); break;
        case LIST_OPERATION_TYPE::remove_object_bytag:
            // Walks backwards because erasing shifts later entries down: removing index 2 moves 3
            // to 2, and index 1 is still the right one to look at next.
            for (std::size_t i = list.size(); i-- > 0;)
                if (TouchObject* o = list[i].get(); o && o->touchObjectTag == op.tag)
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case LIST_OPERATION_TYPE::clear_all: list.clear(); break;
        }
    }
    // Deleted objects read as null: drop them.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

bool TouchController::IsWatched(const TouchObject* obj) {
    std::lock_guard watch(watchLock_);
    return std::any_of(list_WatchTouchObject.begin(), list_WatchTouchObject.end(),
                       [&](const auto& r) { return r.get() == obj; });
}

void TouchController::AddObject(TouchObject* obj) {
    if (!obj) return;
    // Init runs at once, on every call, even for an object already watched; only joining the list
    // waits for the next pass.
    obj->Init();
    QueueOperation({LIST_OPERATION_TYPE::add_object, eng::Ref<TouchObject>(obj)});
}

void TouchController::RemoveObject(TouchObject* obj) {
    if (!obj) return;
    QueueOperation({LIST_OPERATION_TYPE::remove_object, eng::Ref<TouchObject>(obj)});
}

void TouchController::RemoveObjects(TOUCH_OBJECT_TAG objTag) {
    QueueOperation({LIST_OPERATION_TYPE::remove_object_bytag, {}, objTag});
}

void TouchController::RemoveAllObjects() { QueueOperation({LIST_OPERATION_TYPE::clear_all, {}}); }

void TouchController::AddObjectWithTouch(TouchObject* obj, const TouchList& touches) {
    if (!obj || touches.empty()) return;
    AddObject(obj);
    // The finger states are set now, because the object was not on the list when these fingers
    // came down. Once the queued add is applied, MovedPass and EndedPass can find the fingers on
    // it.
    for (const TouchSample& s : touches) obj->SetTouchPosition(s.position, s.fingerId, TouchPhase::began);
    CameraController* cc = CameraController::instance.get();
    if (eng::Camera* cam = cc ? cc->MainCamera() : nullptr) {
        // With several touches the object goes to the first one; without a main camera it stays
        // where it is.
        const eng::Vec2 p = touches.front().position;
        obj->MoveTransform()->setPosition(cam->screenToWorld({p.x, p.y, 0}));
    }
    // Sent straight to the object: scene receivers are not told, and tag locks are not consulted.
    obj->OnTouch_EventDown(touches);
}

// --- receivers and locks

void TouchController::AddEventReceiver(ITouchController* e) {
    if (!e) return;
    for (auto& s : list_EventStruct)
        if (s.eventReceiver.get() == e) return;
    list_EventStruct.push_back({eng::Ref<ITouchController>(e), true});
}

void TouchController::RemoveEventReceiver(ITouchController* e) {
    list_EventStruct.erase(std::remove_if(list_EventStruct.begin(), list_EventStruct.end(),
                                          [&](const auto& s) { return s.eventReceiver.get() == e; }),
                           list_EventStruct.end());
}

void TouchController::EnableEventReceiver(ITouchController* e, bool flag) {
    for (auto& s : list_EventStruct)
        if (s.eventReceiver.get() == e) s.isReceiveEnable = flag;
}

// Returns a snapshot, so a handler can add or remove receivers without upsetting the loop that
// called it. A receiver disabled during a round is still called in that round and left out of the
// next.
std::vector<ITouchController*> TouchController::EnabledReceivers() {
    std::vector<ITouchController*> out;
    for (auto& s : list_EventStruct)
        if (s.isReceiveEnable)
            if (ITouchController* r = s.eventReceiver.get()) out.push_back(r);
    return out;
}

void TouchController::LockWatchObject(TOUCH_OBJECT_TAG objectTag, bool flag) {
    if (objectTag == TOUCH_OBJECT_TAG::all) {
        // The combined tag is expanded and never stored here, so each of the three can later be
        // unlocked on its own.
        for (auto t : {TOUCH_OBJECT_TAG::def, TOUCH_OBJECT_TAG::popup, TOUCH_OBJECT_TAG::ui}) LockWatchObject(t, flag);
        return;
    }
    auto it = std::find(list_LockObjectTag.begin(), list_LockObjectTag.end(), objectTag);
    // Locks are not counted: locking a tag twice and unlocking it once leaves it unlocked.
    if (flag && it == list_LockObjectTag.end()) list_LockObjectTag.push_back(objectTag);
    if (!flag && it != list_LockObjectTag.end()) list_LockObjectTag.erase(it);
}

bool TouchController::CheckLockWatchObject(TOUCH_OBJECT_TAG objectTag) const {
    return std::find(list_LockObjectTag.begin(), list_LockObjectTag.end(), objectTag) != list_LockObjectTag.end();
}

// Records stay after a finger lifts, so check isTouches. The pointer goes into a vector that grows
// when a new finger id appears; don't keep it across passes.
TouchStruct* TouchController::GetSimpleTouchStruct(int fingerID) {
    for (auto& ts : list_SimpleTouchStructGUI)
        if (ts.fingerID == fingerID) return &ts;
    return nullptr;
}

float TouchController::GetScrollVelocity() const { return script_Velocity ? script_Velocity->GetVelocity() : 0.0f; }

// --- the frame

void TouchController::OnWatch_Update() {
    // Comes before the enable check, so objects are still added and removed while watching is off.
    ApplyQueuedOperations();
    if (!isWatchEnable) return;
    TouchList began, moved, ended;
    ReadSamples(began, moved, ended);
    DropTakenTouches(began, moved, ended);
    if (!began.empty()) BeganPass(began);
    if (!moved.empty()) MovedPass(moved);
    if (!ended.empty()) EndedPass(ended);
}

void TouchController::ReadSamples(TouchList& began, TouchList& moved, TouchList& ended) {
    if (!touchSource) return;
    if (touchSource->isDesktopMouse()) {
        const eng::Vec2 p = touchSource->mousePosition();
        // One mouse state is reported per frame, with a press winning over a release and a release
        // over a hold.
        if (touchSource->mouseButtonDown()) began.push_back({0, p, TouchPhase::began});
        else if (touchSource->mouseButtonUp()) ended.push_back({0, p, TouchPhase::ended});
        else if (touchSource->mouseButton()) moved.push_back({0, p, TouchPhase::moved});
        return;
    }
    for (const RawTouch& t : touchSource->touches()) {
        switch (t.phase) {
        case RawTouch::Phase::Began: began.push_back({t.fingerId, t.position, TouchPhase::began}); break;
        case RawTouch::Phase::Ended:
        case RawTouch::Phase::Canceled: ended.push_back({t.fingerId, t.position, TouchPhase::ended}); break;
        case RawTouch::Phase::Moved:
        case RawTouch::Phase::Stationary: moved.push_back({t.fingerId, t.position, TouchPhase::moved}); break;
        }
        // Stands outside the switch, so it leaves the loop: without multitouch only the platform's
        // first touch is read, whatever its finger id.
        if (!isUseMultitouch) break;
    }
}

void TouchController::DropTakenTouches(TouchList& began, TouchList& moved, TouchList& ended) {
    // Ownership is decided only when a finger comes down. A finger that starts on a taken point
    // and slides off stays dropped until it lifts, while one that starts in the game and slides
    // onto such a point is still the game's. The erase clears an id left over from a touch whose
    // end was not seen.
    for (const TouchSample& s : began)
        if (isScreenPointTaken && isScreenPointTaken(s.position)) takenFingers_.insert(s.fingerId);
        else takenFingers_.erase(s.fingerId);
    if (takenFingers_.empty()) return;
    auto taken = [this](const TouchSample& s) { return takenFingers_.count(s.fingerId) != 0; };
    std::erase_if(began, taken);
    std::erase_if(moved, taken);
    std::erase_if(ended, [&](const TouchSample& s) {
        if (!taken(s)) return false;
        // The id is freed as its release is dropped, since the platform may reuse it for the next
        // touch.
        takenFingers_.erase(s.fingerId); // the touch is over
        return true;
    });
}

void TouchController::UpdateSimpleRecords(const TouchList& samples) {
    CameraController* cc = CameraController::instance.get();
    eng::Camera* gui = cc ? cc->GuiCamera() : nullptr;
    eng::Camera* main = cc ? cc->MainCamera() : nullptr;
    // The same samples go into two lists, since each camera derives its own world and viewport
    // positions from one screen point.
    auto update = [](std::vector<TouchStruct>& list, const TouchSample& s, eng::Camera* cam) {
        const eng::Vec3 screen{s.position.x, s.position.y, 0};
        TouchStruct* ts = nullptr;
        for (auto& r : list)
            if (r.fingerID == s.fingerId) ts = &r;
        if (!ts) {
            list.push_back(TouchStruct{});
            ts = &list.back();
            ts->fingerID = s.fingerId;
            ts->prevPositionStruct.SetScreenPos(screen, cam);
        } else {
            ts->prevPositionStruct = ts->curPositionStruct;
        }
        ts->curPositionStruct.SetScreenPos(screen, cam);
        // A reused finger id still has its old record. If finger 0 lifted at x = 100 and lands at
        // x = 700, the step above leaves 100 as the previous position; this reset makes it 700, so
        // the landing does not count as a 600 pixel move.
        if (s.phase == TouchPhase::began) {
            ts->prevPositionStruct = ts->curPositionStruct;
            ts->touchDownPositionStruct = ts->curPositionStruct;
        }
        ts->isTouches = s.phase != TouchPhase::ended;
    };
    for (const TouchSample& s : samples) {
        update(list_SimpleTouchStructGUI, s, gui);
        update(list_SimpleTouchStructMAIN, s, main);
    }
}

bool TouchController::Skipped(TouchObject* obj) const { return !obj || obj->IsLockToCheck(); }

TouchController_TouchesStruct& TouchController::EntryFor(TouchesStructList& list, TouchObject* obj) {
    for (auto& e : list)
        if (e.touchObject.get() == obj) return e;
    list.push_back({eng::Ref<TouchObject>(obj), {}});
    return list.back();
}

void TouchController::BeganPass(const TouchList& samples) {
    UpdateSimpleRecords(samples);
    TouchesStructList list;
    {
        std::lock_guard watch(watchLock_);
        for (auto& ref : list_WatchTouchObject) {
            TouchObject* obj = ref.get();
            // Tag locks and node activity are checked only here. An object locked or deactivated
            // while held still gets its moves and its release.
            if (Skipped(obj) || CheckLockWatchObject(obj->touchObjectTag) || !obj->node().activeInHierarchy()) continue;
            for (const TouchSample& s : samples) {
                if (!obj->CheckContainsPos(s.position)) continue;
                obj->SetTouchPosition(s.position, s.fingerId, TouchPhase::began);
                EntryFor(list, obj).touches.push_back(s);
            }
        }
    }
    // The sorter gets the list itself, so whatever it leaves there decides who is moved, who is
    // told, in what order, and the count sent below.
    if (script_ObjectSort) script_ObjectSort->OnTouch_Began_ListSort(list);
    {
        std::lock_guard watch(watchLock_);
        for (auto& e : list)
            if (TouchObject* obj = e.touchObject.get(); obj && obj->isCanMove)
                obj->UpdateMovePosition(obj->GetMovePosition(nullptr));
    }
    if (!list.empty()) {
        for (ITouchController* r : EnabledReceivers()) r->OnTouch_Down(list);
        for (auto& e : list)
            if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventDown(e.touches);
    }
    // Sent even when no object was hit, with a count of 0.
    for (ITouchController* r : EnabledReceivers()) r->OnTouchSimple_Down(samples, static_cast<int>(list.size()));
}

void TouchController::MovedPass(const TouchList& samples) {
    UpdateSimpleRecords(samples);
    TouchesStructList moving, staying;
    std::vector<eng::Ref<TouchObject>> watched;
    {
        std::lock_guard watch(watchLock_);
        // Works on a copy of the list, taken under the lock.
        watched = list_WatchTouchObject;
        for (auto& ref : watched) {
            TouchObject* obj = ref.get();
            if (Skipped(obj)) continue;
            for (const TouchSample& s : samples) {
                if (!obj->GetTouchStruct(s.fingerId, true)) continue;
                EntryFor(obj->isCanMove ? moving : staying, obj).touches.push_back(s);
            }
        }
    }
    // Counted once, so update_start and update_end report the same numbers even if handlers change
    // objects in between.
    const int movingCount = static_cast<int>(moving.size()), stayingCount = static_cast<int>(staying.size());
    for (ITouchController* r : EnabledReceivers())
        r->OnTouchSimple_DownUpdate(samples, movingCount, stayingCount, EVENT_SENDING_POSITION::update_start);
    {
        std::lock_guard watch(watchLock_);
        for (TouchesStructList* group : {&moving, &staying}) {
            for (auto& e : *group) {
                TouchObject* obj = e.touchObject.get();
                // Checked again, as is the finger state below, because the update_start handlers
                // may have deleted or locked the object or ended its touch.
                if (Skipped(obj)) continue;
                std::vector<PositionStruct> diffs;
                for (const TouchSample& s : e.touches) {
                    if (!obj->GetTouchStruct(s.fingerId, true)) continue;
                    TouchStruct* ts = obj->SetTouchPosition(s.position, s.fingerId, TouchPhase::moved);
                    if (obj->isCanMove) {
                        PositionStruct d = ts->curPositionStruct;
                        d.SetDiff(ts->prevPositionStruct);
                        diffs.push_back(d);
                    }
                }
                // One diff is gathered per finger and they are averaged, so an object held by two
                // fingers makes one move per frame, not two.
                if (!diffs.empty()) {
                    PositionStruct mean;
                    mean.SetAverage(diffs);
                    // OnTouch_EventDownPosition can adjust the position before it is applied. It
                    // runs with watchLock_ held, so it must not call IsWatched or TouchesResetAll,
                    // which lock the same non-recursive mutex.
                    obj->UpdateMovePosition(obj->OnTouch_EventDownPosition(obj->GetMovePosition(&mean)));
                }
            }
        }
    }
    for (auto& e : moving)
        if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventMove_DownUpdate(e.touches);
    for (auto& e : staying)
        if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventDown_StayUpdate(e.touches);
    for (ITouchController* r : EnabledReceivers())
        r->OnTouchSimple_DownUpdate(samples, movingCount, stayingCount, EVENT_SENDING_POSITION::update_end);
}

void TouchController::EndedPass(const TouchList& samples, const TouchObject* except) {
    UpdateSimpleRecords(samples);
    TouchesStructList up, upOutside;
    {
        std::lock_guard watch(watchLock_);
        for (auto& ref : list_WatchTouchObject) {
            TouchObject* obj = ref.get();
            if (Skipped(obj) || obj == except) continue;
            for (const TouchSample& s : samples) {
                if (!obj->GetTouchStruct(s.fingerId, true)) continue;
                obj->SetTouchPosition(s.position, s.fingerId, TouchPhase::ended);
                // Where the finger lifts decides the group: over the object is an up, elsewhere an
                // up outside. Both groups then get OnTouch_EventUpUniversal, the place for
                // clean-up that must happen either way.
                EntryFor(obj->CheckContainsPos(s.position) ? up : upOutside, obj).touches.push_back(s);
            }
        }
    }
    if (!up.empty()) {
        for (ITouchController* r : EnabledReceivers()) r->OnTouch_Up(up);
        for (auto& e : up) {
            if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventUp(e.touches);
            // The reference is read again because the handler just called may have deleted the
            // object.
            if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventUpUniversal(e.touches);
        }
    }
    for (auto& e : upOutside) {
        if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventUpOutside(e.touches);
        if (TouchObject* obj = e.touchObject.get()) obj->OnTouch_EventUpUniversal(e.touches);
    }
    for (ITouchController* r : EnabledReceivers())
        r->OnTouchSimple_Up(samples, static_cast<int>(up.size()), static_cast<int>(upOutside.size()));
}

void TouchController::TouchesResetAll(TouchObject* objectExcept) {
    TouchList ended;
    {
        std::lock_guard watch(watchLock_);
        for (auto& ref : list_WatchTouchObject) {
            TouchObject* obj = ref.get();
            if (!obj || obj == objectExcept) continue;
            for (const TouchStruct& ts : obj->list_TouchStruct) {
                if (!ts.isTouches) continue;
                // A finger held by several objects is listed once; EndedPass finds all its holders
                // itself.
                if (std::any_of(ended.begin(), ended.end(), [&](const auto& s) { return s.fingerId == ts.fingerID; }))
                    continue;
                const eng::Vec3 p = ts.curPositionStruct.screenPos;
                // The scaled point makes the release land far away: a finger at (300, 500) ends at
                // (3000000, 5000000), so it counts as an up outside rather than a tap.
                ended.push_back({ts.fingerID, {p.x * 10000, p.y * 10000}, TouchPhase::ended});
            }
        }
    }
    // The excepted object keeps the fingers it holds: it is the one taking them over.
    if (!ended.empty()) EndedPass(ended, objectExcept);
}

} // namespace game
