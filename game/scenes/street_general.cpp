/*
 * Init wires the back button, starts the car controller and runs the parallax road of the location
 * that the last introduction used. That choice comes from the static
 * Introduction_General::prevDirtyGame, so the two levels share it without knowing each other's
 * objects. A tap that hits no object goes to TapHonk with the selected car.
 */
#include "game/scenes/street_general.h"

#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/parallax/paralax_controller.h"
#include "game/scenes/introduction_general.h"
#include "game/scenes/street_car_controller.h"
#include "game/scenes/tap_honk.h"
#include "game/toolkit/button_general.h"

namespace game {

void Street_General::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    curCar = eng::Ref<Car_General>(cars ? cars->GetCarSelected() : nullptr);
    if (ButtonGeneral* back = button_Back.get()) {
        back->OnButtonsGeneral_Click = [this](ButtonGeneral&) { OnBack(); };
        back->Init();
        back->Show();
    }
    if (Street_CarController* controller = script_CarController.get()) controller->Init();
    // Every value but location_0 selects location 1, `none` included, so a road is chosen even
    // when no introduction has run.
    const bool first = Introduction_General::prevDirtyGame == DIRY_GAME::location_0;
    ParalaxController* active = first ? script_ParalaxLocation0.get() : script_ParalaxLocation1.get();
    ParalaxController* inactive = first ? script_ParalaxLocation1.get() : script_ParalaxLocation0.get();
    if (inactive) inactive->node().setActive(false);
    if (active) {
        active->node().setActive(true);
        active->Init();
        active->SetSpeed(-2, 0, eng::Ease::Linear);
    }
}

void Street_General::OnTouchSimple_Down(const TouchList&, int objectDownCount) {
    if (objectDownCount == 0) TapHonk(curCar.get());
}

} // namespace game
