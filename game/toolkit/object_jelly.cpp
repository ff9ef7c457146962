/*
 * Plays a damped sine on a node's scale through one tween running from 0 to 1. The rest scale is
 * captured on first use and each frame is computed from it, so errors do not build up.
 */
#include "game/toolkit/object_jelly.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/tween/tweens.h"

namespace game {

float Object_Jelly::Envelope(float t) { return (1 + std::cos(eng::kPi * t)) / 2; }

eng::Node& Object_Jelly::Target() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return *_transform;
}

void Object_Jelly::ReInit() {
    _localScale = Target().localScale();
    _isInit = true;
}

void Object_Jelly::SetJelly(float delay, std::function<void()> onActionComplete) {
    _onActionComplete = std::move(onActionComplete);
    SetJelly(delay);
}

// Leaves the stored callback alone, because the overload taking one stores it just before calling
// here.
void Object_Jelly::SetJelly(float delay) {
    if (!_isInit) ReInit();
    _isPlay = true;
    eng::tween::stop(&Target());
    eng::Ref<Object_Jelly> self(this);
    eng::tween::value(&Target(), 0, 1, _time)
        .setDelay(delay)
        .setOnUpdate([self](float t) {
            if (!self) return;
            // With the default factors, t = 0.25 gives 0.854 * 0.1 * sin(2.5) = 0.051, so a rest
            // scale of 1 becomes 0.949 by 1.051.
            const float d = Envelope(t) * self->_scaleA * std::sin(self->_scaleT * t);
            self->Target().setLocalScale({self->_localScale.x - d, self->_localScale.y + d, 1});
        })
        .setOnComplete([self] {
            if (!self) return;
            self->_isPlay = false;
            // Moved out before the call, so the callback can start a new jelly with its own
            // callback.
            auto done = std::move(self->_onActionComplete);
            self->_onActionComplete = nullptr;
            if (done) done();
        });
}

} // namespace game
