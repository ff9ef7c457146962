/*
 * Sets every step from the scale captured in Init_Virtual, so steps don't build on one another.
 */
#include "game/toolkit/shake_scale.h"

#include "engine/core/node.h"

namespace game {

void Shake_Scale::Init_Virtual() {
    _startLocalValue = node().localScale();
    _onupdate = "OnScale_Update";
}

void Shake_Scale::ApplyStep(float k) { node().setLocalScale(_startLocalValue + _koeffValue * k); }

} // namespace game
