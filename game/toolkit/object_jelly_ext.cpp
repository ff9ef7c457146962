/*
 * Plays a damped sine on scale, rotation and position together, each weighted by its own factor. A
 * play request captures the rest pose if none is held yet, cancels waiting routines and starts a
 * new one, which waits, picks a sign and starts the tween. Stopping cancels both routine and tween
 * and puts the captured pose back.
 */
#include "game/toolkit/object_jelly_ext.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "game/toolkit/object_jelly.h"

namespace game {

struct JellyExtRoutine {
    static eng::Routine Run(eng::Ref<Object_JellyExt> self, float delay) {
        if (self->_playDelay != 0) co_await eng::seconds(self->_playDelay);
        // The component may have been destroyed during the wait, so the Ref is tested again before
        // use.
        if (!self) co_return;
        // The values 0 to 50 give -1, which is 51 of the 100 possible results. One sign holds for
        // the whole tween.
        if (self->_isRndSign) self->_rndSign = self->node().world().random().rangeInclusive(0, 99) <= 50 ? -1.0f : 1.0f;
        eng::Node* target = &self->Target();
        // Runs after the wait, so an earlier wobble goes on moving the node until _playDelay has
        // passed.
        eng::tween::stop(target);
        eng::tween::value(target, 0, 1, self->_time)
            .setDelay(delay)
            .setLoop(self->_loopType, self->_loopType == eng::LoopMode::None ? 1 : -1)
            .setOnUpdate([self](float t) {
                if (!self) return;
                Object_JellyExt& j = *self;
                // The value is shared by the three channels: v = 0.051 with a rotation factor of
                // 20 turns the rest angle by about 1.02.
                const float v = Object_Jelly::Envelope(t) * j._rndSign * j._scaleA * std::sin(j._scaleT * t);
                eng::Node& n = j.Target();
                // A channel whose factor is zero is not written, which leaves it free for other
                // code to animate.
                if (j._transformScale != eng::Vec3::zero())
                    n.setLocalScale({j._localScale.x + j._transformScale.x * v, j._localScale.y + j._transformScale.y * v, 1});
                if (j._transformRotation != eng::Vec3::zero())
                    n.setLocalEuler({j._localRotation.x, j._localRotation.y, j._localRotation.z + j._transformRotation.z * v});
                if (j._transformPosition != eng::Vec3::zero()) n.setLocalPosition(j._localPosition + j._transformPosition * v);
            })
            .setOnComplete([self] {
                if (!self) return;
                self->_isPlay = false;
                auto done = std::move(self->_onActionComplete);
                self->_onActionComplete = nullptr;
                if (done) done();
            });
    }
};

eng::Node& Object_JellyExt::Target() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return *_transform;
}

void Object_JellyExt::ReInit() {
    _localScale = Target().localScale();
    _localRotation = Target().localEuler();
    _localPosition = Target().localPosition();
    _isInit = true;
}

void Object_JellyExt::Start(float delay) {
    if (!_isInit) ReInit();
    _isPlay = true;
    // Drops a run still waiting out its _playDelay; otherwise both would start a tween in turn.
    stopAllRoutines();
    startRoutine(JellyExtRoutine::Run(eng::Ref<Object_JellyExt>(this), delay));
}

void Object_JellyExt::Play(float delay, std::function<void()> onActionComplete) {
    _onActionComplete = std::move(onActionComplete);
    Start(delay);
}

void Object_JellyExt::Play(float delay) {
    // Prevents a callback left from an interrupted run from being called at the end of this one.
    _onActionComplete = nullptr;
    Start(delay);
}

void Object_JellyExt::Play() { Play(_loopDelay); }

void Object_JellyExt::Stop() {
    stopAllRoutines();
    eng::tween::stop(&Target());
    _isPlay = false;
    // Without a captured pose there is nothing to restore, and the node is left as it is.
    if (!_isInit) return;
    Target().setLocalScale(_localScale);
    Target().setLocalPosition(_localPosition);
    Target().setLocalEuler(_localRotation);
}

} // namespace game
