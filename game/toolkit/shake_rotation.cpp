#include "game/toolkit/shake_rotation.h"

#include "engine/core/node.h"

namespace game {

void Shake_Rotation::Init_Virtual() {
    _startLocalValue = node().localEuler();
    _onupdate = "OnRotation_Update";
}

void Shake_Rotation::ApplyStep(float k) {
    // sin swings about the start; linear turns steadily from where it is.
    const eng::Vec3 base = _curveType == CURVE_TYPE::sin ? _startLocalValue : node().localEuler();
    node().setLocalEuler(base + _koeffValue * k);
}

} // namespace game
