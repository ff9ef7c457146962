/*
 * Turns finger samples into per-finger records, tests whether a screen point lies on the object,
 * and computes and applies drag positions. The OnTouch_Event methods look a finger up again by its
 * id, so SetTouchPosition must have recorded it first; without a record the lifter and swipe steps
 * are skipped. Where an event uses those helper scripts, they run before the receiver, and the
 * receiver runs before the callback. Ending a touch only clears `isTouches`, so release code can
 * still read where the finger was.
 */
#include "game/input/touch_object.h"

#include <limits>

#include "engine/core/node.h"
#include "game/input/touch_object_lifter.h"
#include "game/input/touch_object_swipe.h"
#include "game/input/touch_object_velocity.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_size_getter.h"

namespace game {

void TouchObject::awake() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
}

// Repeats the fallback of awake(), so the methods that need the node also work before awake() has
// run.
eng::Node* TouchObject::Transform() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return _transform.get();
}

// Fills only the receivers that are still unset, so one assigned by hand stays. The script hooks,
// in contrast, are replaced on every call.
void TouchObject::Init() {
    if (eng::Node* r = objectEventReceiver.get()) {
        if (!eventReceiverDown) eventReceiverDown = eng::Ref<ITouchObject_Down>(r->get<ITouchObject_Down>());
        if (!eventReceiverUp) eventReceiverUp = eng::Ref<ITouchObject_Up>(r->get<ITouchObject_Up>());
        if (!eventReceiverUpdate) eventReceiverUpdate = eng::Ref<ITouchObject_Update>(r->get<ITouchObject_Update>());
        if (!eventReceiverSwipe) eventReceiverSwipe = eng::Ref<ITouchObject_Swipe>(r->get<ITouchObject_Swipe>());
        if (!eventReceiverLifter) eventReceiverLifter = eng::Ref<ITouchObject_Lifter>(r->get<ITouchObject_Lifter>());
    }
    // The hooks hold a reference and test it, because a script may call back after this object is
    // gone.
    eng::Ref<TouchObject> self(this);
    if (script_Lifter)
        script_Lifter->OnLifter_PositionUpdate = [self](eng::Vec2 s) {
            if (self) self->OnLifter_PositionUpdate(s);
        };
    if (script_Swipe)
        script_Swipe->OnSwipe_Swipe = [self](SWIPE_DIRECTION d) {
            if (self) self->OnSwipe_Swipe(d);
        };
}

// Asks the controller on every call instead of caching, so a changed camera is picked up. Callers
// must handle null, which comes back when there is no controller.
eng::Camera* TouchObject::GetWatchCamera() const {
    CameraController* cc = CameraController::instance.get();
    if (!cc) return nullptr;
    return cameraUsingType == CAMERA_USING_TYPE::UI ? cc->GuiCamera() : cc->MainCamera();
}

// Without its own drag node the object drags itself. The fallback is stored, so a later change of
// `_transform` does not reach it.
eng::Node* TouchObject::MoveTransform() {
    if (!moveTransform) moveTransform = eng::Ref<eng::Node>(Transform());
    return moveTransform.get();
}

float TouchObject::GetZOrder() { return Transform()->position().z; }

// --- hit test

bool TouchObject::HitSprite(eng::SpriteRenderer* s, eng::Vec3 p) const {
    // The sprite's bounds decide, not its pixels, so a touch on a transparent corner counts as a
    // hit.
    if (!s || !s->sprite || !s->enabled() || !s->node().activeInHierarchy()) return false;
    return s->worldBounds().contains(p.xy());
}

bool TouchObject::HitCollider(eng::Collider2D* c, eng::Vec3 p) const {
    if (!c || !c->enabled() || !c->node().activeInHierarchy()) return false;
    return c->overlapPoint(p.xy());
}

bool TouchObject::HitSize(objectSizeGetter* g, eng::Vec3 p) const {
    if (!g || !g->enabled() || !g->node().activeInHierarchy()) return false;
    const eng::Rect r = g->GetObjectRect();
    // Left and bottom edges count, right and top edges do not: x = 0 with w = 10 accepts 0 up to
    // just below 10. Two areas side by side therefore never both claim a point on their shared
    // edge.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

bool TouchObject::CheckContainsPos(eng::Vec2 screenTouchPos) {
    eng::Camera* cam = GetWatchCamera();
    // Without a camera the point cannot be placed in the world, so it counts as a miss.
    if (!cam) return false;
    const eng::Vec3 p = cam->screenToWorld({screenTouchPos.x, screenTouchPos.y, 0});
    switch (touchRegType) {
    case TOUCH_REGESTRATION_TYPE::none: return false;
    case TOUCH_REGESTRATION_TYPE::spriteRenderer: return HitSprite(selfSpriteRenderer.get(), p);
    case TOUCH_REGESTRATION_TYPE::collider2D: return HitCollider(selfCollider2D.get(), p);
    case TOUCH_REGESTRATION_TYPE::objectSize: return HitSize(selfSizeGetter.get(), p);
    // The list modes accept the point as soon as one element contains it; an empty list is never
    // hit.
    case TOUCH_REGESTRATION_TYPE::list_spriteRenderer:
        for (auto& s : list_SelfSpriteRenderer)
            if (HitSprite(s.get(), p)) return true;
        return false;
    case TOUCH_REGESTRATION_TYPE::list_collider2D:
        for (auto& c : list_SelfCollider2D)
            if (HitCollider(c.get(), p)) return true;
        return false;
    case TOUCH_REGESTRATION_TYPE::list_objectSize:
        for (auto& g : list_SelfSizeGetter)
            if (HitSize(g.get(), p)) return true;
        return false;
    }
    return false;
}

// --- finger states

TouchStruct* TouchObject::SetTouchPosition(eng::Vec2 screenPos, int fingerID, TouchPhase touchPhase) {
    // A finger that touches again reuses its old record, so the list grows with distinct finger
    // ids and not with the number of touches.
    eng::Camera* cam = GetWatchCamera();
    TouchStruct* ts = GetTouchStruct(fingerID, false);
    if (!ts) {
        list_TouchStruct.push_back(TouchStruct{});
        ts = &list_TouchStruct.back();
        ts->fingerID = fingerID;
    }
    const eng::Vec3 screen{screenPos.x, screenPos.y, 0};
    if (touchPhase == TouchPhase::began) {
        ts->touchDownPositionStruct.SetScreenPos(screen, cam);
        // Previous and current position start out equal, so the first frame of a touch has no
        // shift.
        ts->prevPositionStruct.SetScreenPos(screen, cam);
        // Remembers where the dragged node stood before the drag; ReleaseAction returns to this
        // point. It must be taken before the node is moved.
        ts->startPositionStruct.SetWorldPos(MoveTransform()->position(), cam);
    } else {
        // Has to come before the current position is overwritten, or the previous one would equal
        // it and the drag shift would be lost.
        ts->prevPositionStruct = ts->curPositionStruct;
    }
    ts->curPositionStruct.SetScreenPos(screen, cam);
    ts->isTouches = touchPhase != TouchPhase::ended;
    return ts;
}

// With `onlyTouches` a finger that has lifted gives null. Pass false to read the positions of a
// finger that has just ended, as the event methods do.
TouchStruct* TouchObject::GetTouchStruct(int fingerID, bool onlyTouches) {
    for (auto& ts : list_TouchStruct)
        if (ts.fingerID == fingerID) return (!onlyTouches || ts.isTouches) ? &ts : nullptr;
    return nullptr;
}

// Ids come in the order in which the fingers first touched the object, not in the order of the
// current touches.
std::vector<int> TouchObject::GetTouchesFingerID() const {
    std::vector<int> ids;
    for (const auto& ts : list_TouchStruct)
        if (ts.isTouches) ids.push_back(ts.fingerID);
    return ids;
}

// Ends the finger silently: no event is sent, and an unknown id is ignored without creating a
// record.
void TouchObject::SetTouchEnd(int fingerID) {
    if (TouchStruct* ts = GetTouchStruct(fingerID, false)) ts->isTouches = false;
}

void TouchObject::SetTouchEnd() {
    for (auto& ts : list_TouchStruct) ts.isTouches = false;
}

void TouchObject::SetTouchEndExcept(int fingerID) {
    for (auto& ts : list_TouchStruct)
        if (ts.fingerID != fingerID) ts.isTouches = false;
}

// Both locking and unlocking drop the current touches without an event, so a finger held across
// the change has to be recorded again to count.
void TouchObject::IsLockToCheck(bool value) {
    isLockToCheck = value;
    SetTouchEnd();
}

void TouchObject::SetTouchUpOutsideManual() {
    TouchList ended;
    for (auto& ts : list_TouchStruct) {
        if (!ts.isTouches) continue;
        // Flags are cleared before the event goes out, so a handler that asks for the touching
        // fingers no longer sees these.
        ts.isTouches = false;
        // The samples carry the position (0, 0); a handler that needs the real one must read it
        // from the finger's record.
        ended.push_back(TouchSample{ts.fingerID, {0, 0}, TouchPhase::ended});
    }
    // Only the outside event is sent. The universal one is not, so ReleaseAction does not run and
    // a dragged node stays where it is.
    OnTouch_EventUpOutside(ended);
}

// Measures from where the finger went down, not from where it is now. A finger that is not
// touching gets the largest float, so in a nearest-object search it loses to every real distance.
float TouchObject::GetStartTouchDistance(int fingerID) {
    TouchStruct* ts = GetTouchStruct(fingerID, true);
    if (!ts) return std::numeric_limits<float>::max();
    eng::Vec3 objectPos = Transform()->position();
    if (touchRegType == TOUCH_REGESTRATION_TYPE::objectSize && selfSizeGetter)
        objectPos = selfSizeGetter->GetObjectPosition(0, 0);
    const eng::Vec3 down = ts->touchDownPositionStruct.worldPos;
    return eng::Vec2::distance(down.xy(), objectPos.xy());
}

// --- drag

eng::Vec3 TouchObject::GetMovePosition(const PositionStruct* shiftStruct) {
    eng::Vec3 pos = MoveTransform()->position();
    if (shiftStruct) {
        eng::Camera* cam = GetWatchCamera();
        switch (moveCoordUsing) {
        case COORDINATE_USING_TYPE::viewportPoint:
            if (cam) pos = cam->viewportToWorld(cam->worldToViewport(pos) + shiftStruct->viewPos);
            break;
        case COORDINATE_USING_TYPE::screenPoint:
            if (cam) pos = cam->screenToWorld(cam->worldToScreen(pos) + shiftStruct->screenPos);
            break;
        case COORDINATE_USING_TYPE::worldPoint:
            pos.x += shiftStruct->worldPos.x;
            pos.y += shiftStruct->worldPos.y;
            break;
        }
    }
    // The z is replaced even when there is no shift or no camera, so a dragged object sits at its
    // drag depth from the first move.
    return {pos.x, pos.y, objectMoveZOrder};
}

void TouchObject::UpdateMovePosition(eng::Vec3 newWorldPos) {
    eng::Node* m = MoveTransform();
    if (script_Velocity) {
        // The shift is taken against the old position, so it must be recorded before the node
        // moves; afterwards it would be zero.
        const eng::Vec3 cur = m->position();
        script_Velocity->AddShift({newWorldPos.x - cur.x, newWorldPos.y - cur.y});
    }
    m->setPosition(newWorldPos);
}

// Lets the receiver clamp or replace a drag target and moves nothing itself. UpdateMovePosition
// does not call this, so the caller must pass the position through here first.
eng::Vec3 TouchObject::OnTouch_EventDownPosition(eng::Vec3 newWorldPos) {
    if (ITouchObject_Update* r = eventReceiverUpdate.get()) return r->OnTouch_DownPosition(*this, newWorldPos);
    return newWorldPos;
}

float TouchObject::GetShiftVelocity() const { return script_Velocity ? script_Velocity->GetVelocity() : 0.0f; }

// Places the dragged node after a release, using the first finger in the list only. Say it started
// at (1, 2, 0) and is now at (4, 5, -50): none keeps that, start_z_order gives (4, 5, 0) and
// start_pos gives (1, 2, 0). The lifter's offset is then added to x and y.
void TouchObject::ReleaseAction(const TouchList& touches) {
    eng::Node* m = MoveTransform();
    const eng::Vec3 current = m->position();
    const eng::Vec3 offset = script_Lifter ? script_Lifter->OnTouch_Up() : eng::Vec3{};
    eng::Vec3 target = current;
    TouchStruct* ts = touches.empty() ? nullptr : GetTouchStruct(touches.front().fingerId, false);
    if (ts) {
        const eng::Vec3 start = ts->startPositionStruct.worldPos;
        if (endedEventType == ENDED_EVENT_TYPE::start_pos) target = start;
        else if (endedEventType == ENDED_EVENT_TYPE::start_z_order) target = {current.x, current.y, start.z};
    }
    m->setPosition(target + eng::Vec3{offset.x, offset.y, 0});
}

// --- events

void TouchObject::OnTouch_EventDown(const TouchList& touches) {
    if (isCanMove) {
        if (script_Lifter) {
            // Covers a lifter that was assigned after Init() or without it; a handler that is
            // already set is kept.
            if (!script_Lifter->OnLifter_PositionUpdate) {
                eng::Ref<TouchObject> self(this);
                script_Lifter->OnLifter_PositionUpdate = [self](eng::Vec2 s) {
                    if (self) self->OnLifter_PositionUpdate(s);
                };
            }
            if (!touches.empty())
                if (TouchStruct* ts = GetTouchStruct(touches.front().fingerId, false))
                    script_Lifter->OnTouch_Down(ts->touchDownPositionStruct.worldPos);
        }
        // Clears the shifts of an earlier drag so that they do not count towards the velocity of
        // this one.
        if (script_Velocity) script_Velocity->ClearShift();
    }
    if (script_Swipe && !touches.empty())
        if (TouchStruct* ts = GetTouchStruct(touches.front().fingerId, false))
            script_Swipe->OnTouch_Down(ts->touchDownPositionStruct);
    // The receiver may destroy this object, so the reference is tested before the callback member
    // is read. The other touch events follow the same pattern.
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Down* r = eventReceiverDown.get()) r->OnTouch_Down(*this, touches);
    if (self && OnTouchObject_TouchDown) OnTouchObject_TouchDown(*this, touches);
}

void TouchObject::OnTouch_EventUp(const TouchList& touches) {
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Up* r = eventReceiverUp.get()) r->OnTouch_Up(*this, touches);
    if (self && OnTouchObject_TouchUp) OnTouchObject_TouchUp(*this, touches);
}

void TouchObject::OnTouch_EventUpOutside(const TouchList& touches) {
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Up* r = eventReceiverUp.get()) r->OnTouch_UpOutside(*this, touches);
    if (self && OnTouchObject_TouchUpOutside) OnTouchObject_TouchUpOutside(*this, touches);
}

void TouchObject::OnTouch_EventUpUniversal(const TouchList& touches) {
    // The node is placed before anyone is told, so receivers and callbacks already see its final
    // position.
    if (isCanMove) ReleaseAction(touches);
    if (script_Swipe && !touches.empty())
        if (TouchStruct* ts = GetTouchStruct(touches.front().fingerId, false))
            script_Swipe->OnTouch_Up(ts->curPositionStruct);
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Up* r = eventReceiverUp.get()) r->OnTouch_UpUniversal(*this, touches);
    if (self && OnTouchObject_TouchUpUniversal) OnTouchObject_TouchUpUniversal(*this, touches);
}

void TouchObject::OnTouch_EventMove_DownUpdate(const TouchList& touches) {
    if (script_Swipe && !touches.empty())
        if (TouchStruct* ts = GetTouchStruct(touches.front().fingerId, false))
            script_Swipe->OnTouch_Update(ts->curPositionStruct);
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Update* r = eventReceiverUpdate.get()) r->OnTouch_DownMove_Update(*this, touches);
    if (self && OnTouchObject_DownMove_Update) OnTouchObject_DownMove_Update(*this, touches);
}

void TouchObject::OnTouch_EventDown_StayUpdate(const TouchList& touches) {
    // The swipe script is also fed while the finger rests, so it gets an update in both the move
    // and the stay event.
    if (script_Swipe && !touches.empty())
        if (TouchStruct* ts = GetTouchStruct(touches.front().fingerId, false))
            script_Swipe->OnTouch_Update(ts->curPositionStruct);
    eng::Ref<TouchObject> self(this);
    if (ITouchObject_Update* r = eventReceiverUpdate.get()) r->OnTouch_DownStay_Update(*this, touches);
    if (self && OnTouchObject_DownStay_Update) OnTouchObject_DownStay_Update(*this, touches);
}

void TouchObject::OnLifter_PositionUpdate(eng::Vec2 shift) {
    if (ITouchObject_Lifter* r = eventReceiverLifter.get()) r->OnTouch_LifterUpdate(*this, {shift.x, shift.y, 0});
}

void TouchObject::OnSwipe_Swipe(SWIPE_DIRECTION direction) {
    if (ITouchObject_Swipe* r = eventReceiverSwipe.get()) r->OnTouch_Swipe(*this, direction);
}

} // namespace game
