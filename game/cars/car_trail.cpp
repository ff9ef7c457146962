/*
 * Stretches the mask from the mask point to the right screen edge, and is to be called again
 * whenever the car has moved.
 */
#include "game/cars/car_trail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "game/toolkit/useful_features.h"

namespace game {

void Car_Trail::Init(bool isactive) {
    _isActive = isactive;
    if (eng::Node* mask = _maskTransform.get()) mask->setActive(isactive);
    OnMove_Update();
}

void Car_Trail::OnMove_Update() {
    if (!_isActive || !_maskPoint || !_maskTransform) return;
    const float scaleX = _maskPoint->lossyScale().x;
    if (scaleX == 0) return;
    const float w = UsefulFeatures::CameraSize().x;
    // Takes the view as centred on x = 0 and divides by the point's world scale to get a local
    // length. With view width 20, point x 4 and scale 2, a is (10 - 4) / 2 = 3 and the mask's
    // centre lies 1.5 right of the point. Past the edge, a is 0.
    const float a = std::max(0.0f, (w * 0.5f - _maskPoint->position().x) / scaleX);
    eng::Node* mask = _maskTransform.get();
    mask->setLocalScale({a, 1, 1});
    eng::Vec3 p = mask->localPosition();
    p.x = a * 0.5f + _maskPoint->localPosition().x;
    mask->setLocalPosition(p);
}

} // namespace game
