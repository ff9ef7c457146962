/*
 * Init places the selected car at the origin of _transform, or of this node when that is unset,
 * resets its scale to 1 and starts its drive; with no car selected, carGeneral is just left empty.
 */
#include "game/scenes/street_car_controller.h"

#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/cars_controller.h"

namespace game {

void Street_CarController::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    Car_General* car = cars ? cars->GetCarSelected() : nullptr;
    carGeneral = eng::Ref<Car_General>(car);
    if (!car) return;
    car->node().setParent(_transform ? _transform.get() : &node(), false);
    car->node().setLocalPosition({0, 0, 0});
    car->node().setLocalScale({1, 1, 1});
    car->script_Move->Show(-1, 1, 0, eng::Ease::OutSine, 0.02f);
}

} // namespace game
