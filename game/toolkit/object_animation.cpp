/*
 * Runs an object through hidden, showing, shown and hiding, by tween or at once. A request changes
 * the state first and then starts a tween, whose start and end callbacks raise the events; the
 * immediate setters skip the tween and go straight to completion. Both ways end in the same
 * completion methods, which settle the place, record the state and then notify. Initialisation
 * comes first, as it sets up the position component and the matching state.
 */
#include "game/toolkit/object_animation.h"

#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_controller.h"
#include "game/toolkit/object_position.h"

namespace game {

void ObjectAnimation::Fire(std::vector<Callback>& event, Callback& slot, ObjectAnimation& self) {
    auto listeners = event; // listeners may add or remove themselves
    for (auto& l : listeners)
        if (l) l(self);
    // The single slot runs after the whole list, so it sees the effects of the listeners.
    if (slot) slot(self);
}

void ObjectAnimation::PlaySoundStruct(const ObjectPositionAnimation_SoundStruct& s) {
    if (s.soundType == SOUND_TYPE::NONE) return;
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    if (s.isPlayOnce) audio->PlaySoundOnce(s.soundType);
    else audio->PlaySound(s.soundType);
}

void ObjectAnimation::Init() {
    if (ObjectPosition* pos = script_ObjectPosition.get()) {
        // The position component is initialised before its start visibility is read and before
        // anything uses its places.
        pos->Init();
        if (pos->startVisibleType == ObjectPosition::VISIBLE_TYPE::hide) {
            objectState = OBJECT_STATE::hide;
            if (showType == SHOW_TYPE::scale) node().setLocalScale({0, 0, 1});
        } else {
            if (showType == SHOW_TYPE::scale) node().setLocalScale({1, 1, 1});
            // An object that starts visible reports completion during Init, so listeners must be
            // attached earlier to hear it.
            ShowComplete();
        }
    }
    // Runs after the start state is set, so Show() on an object that is already shown does
    // nothing.
    if (startButtonAction == OBJECT_ACTION::show) Show();
    else if (startButtonAction == OBJECT_ACTION::hide) Hide();
}

void ObjectAnimation::Show() {
    if (!script_ObjectPosition) {
        // Without a position component there is nothing to animate: completion is reported at
        // once, with no start event and no sound, even if the object is already shown.
        ShowComplete();
        return;
    }
    // Repeated requests are dropped, but a show during hide_progress passes and reverses the
    // motion.
    if (objectState == OBJECT_STATE::show_progress || objectState == OBJECT_STATE::show) return;
    objectState = OBJECT_STATE::show_progress;
    Animate(true);
}

void ObjectAnimation::Hide() {
    if (!script_ObjectPosition) {
        HideComplete();
        return;
    }
    if (objectState == OBJECT_STATE::hide_progress || objectState == OBJECT_STATE::hide) return;
    objectState = OBJECT_STATE::hide_progress;
    PlaySoundStruct(hideSoundStruct); // a hide sounds when asked for
    Animate(false);
}

void ObjectAnimation::Animate(bool show) {
    // Ends the opposite motion before the new one starts, so its completion callback cannot
    // overwrite the new state.
    eng::tween::stop(&node());
    const ObjectPositionAnimation_ActionStruct& a = show ? showStruct : hideStruct;
    eng::Tween* t = nullptr;
    if (showType == SHOW_TYPE::position) {
        const eng::Vec3 target = show ? script_ObjectPosition->showPos : script_ObjectPosition->hidePos;
        const eng::Vec3 cur = isLocal ? node().localPosition() : node().position();
        // Only x and y slide; the node keeps its own z, and with it its depth.
        const eng::Vec3 to{target.x, target.y, cur.z};
        t = isLocal ? &eng::tween::moveLocal(&node(), to, 1) : &eng::tween::move(&node(), to, 1);
    } else {
        const float s = show ? 1.0f : 0.0f;
        t = &eng::tween::scale(&node(), {s, s, node().localScale().z}, 1);
    }
    eng::Ref<ObjectAnimation> self(this);
    t->setSpeed(a.speedValue).setDelay(a.delay).setEase(a.easeType);
    t->setOnStart([self, show] {
        if (!self) return;
        if (show) self->ShowStart();
        else self->HideStart();
    });
    t->setOnComplete([self, show] {
        if (!self) return;
        if (show) self->ShowComplete();
        else self->HideComplete();
    });
}

// Has no state check, so completion is reported again even when the object is already shown. A
// start event is not raised.
void ObjectAnimation::SetShow() {
    eng::tween::stop(&node());
    if (showType == SHOW_TYPE::scale) node().setLocalScale({1, 1, 1});
    else if (ObjectPosition* pos = script_ObjectPosition.get()) {
        if (isLocal) node().setLocalPosition(pos->showPos);
        else node().setPosition(pos->showPos);
    }
    ShowComplete();
}

void ObjectAnimation::SetHide() {
    eng::tween::stop(&node());
    if (showType == SHOW_TYPE::scale) node().setLocalScale({0, 0, 1});
    else if (ObjectPosition* pos = script_ObjectPosition.get()) {
        if (isLocal) node().setLocalPosition(pos->hidePos);
        else node().setPosition(pos->hidePos);
    }
    HideComplete();
}

void ObjectAnimation::ShowStart() {
    Fire(EventObjectAnimation_ShowStart, OnObjectAnimation_ShowStart, *this);
    PlaySoundStruct(showSoundStruct); // a delayed show sounds when it moves
}

void ObjectAnimation::HideStart() { Fire(EventObjectAnimation_HideStart, OnObjectAnimation_HideStart, *this); }

// A slide ends where its place is now: the screen may have changed while it ran.
void ObjectAnimation::SnapTo(bool shown) {
    ObjectPosition* pos = script_ObjectPosition.get();
    // Local slides and scaling are left where their tween ended.
    if (!pos || showType != SHOW_TYPE::position || isLocal) return;
    const eng::Vec3 target = shown ? pos->showPos : pos->hidePos;
    node().setPosition({target.x, target.y, node().position().z});
}

void ObjectAnimation::ShowComplete() {
    SnapTo(true);
    // The state is written before the listeners run: if one of them calls Hide(), its
    // hide_progress must not be overwritten afterwards. The virtual hook runs last and may
    // therefore find a newer state.
    objectState = OBJECT_STATE::show;
    Fire(EventObjectAnimation_ShowComplete, OnObjectAnimation_ShowComplete, *this);
    OnShowComplete_Virtual();
}

void ObjectAnimation::HideComplete() {
    SnapTo(false);
    objectState = OBJECT_STATE::hide;
    Fire(EventObjectAnimation_HideComplete, OnObjectAnimation_HideComplete, *this);
    OnHideComplete_Virtual();
}

} // namespace game
