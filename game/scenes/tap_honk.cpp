/*
 * Answers a tap with a beep and a smile, testing for null before touching the car's node.
 */
#include "game/scenes/tap_honk.h"

#include "engine/core/node.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"

namespace game {

void TapHonk(Car_General* car) {
    if (!car || !car->node().activeInHierarchy()) return;
    car->SetBeep();
    car->SetFace(1, Car_Face::FACE_TYPE::smile);
}

} // namespace game
