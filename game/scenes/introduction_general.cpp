/*
 * Init picks up the selected car, wires the back button and starts one of two location scripts,
 * switching the other off. The static prevDirtyGame outlives the level object, so the next run can
 * alternate and Street_General can tell which road to show. OnSceneEnd passes the car to
 * Cars_Controller before the base class ends the scene.
 */
#include "game/scenes/introduction_general.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/scenes/introduction_dirty_main.h"
#include "game/scenes/tap_honk.h"
#include "game/toolkit/button_general.h"

namespace game {

DIRY_GAME Introduction_General::prevDirtyGame = DIRY_GAME::none;

void Introduction_General::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    curCar = eng::Ref<Car_General>(cars ? cars->GetCarSelected() : nullptr);
    if (ButtonGeneral* back = button_Back.get()) {
        back->OnButtonsGeneral_Click = [this](ButtonGeneral&) { OnBack(); };
        back->Init();
        back->Show();
    }
    bool first;
    // The last location decides the next one: 1 leads to 0 and 0 to 1. The random draw serves only
    // `none`, where 0 to 50, 51 of the 100 values, choose location 0.
    if (prevDirtyGame == DIRY_GAME::location_1) first = true;
    else if (prevDirtyGame == DIRY_GAME::location_0) first = false;
    else first = node().world().random().rangeInclusive(0, 99) <= 50;
    Introduction_DirtyMain* chosen = first ? script_Location0.get() : script_Location1.get();
    Introduction_DirtyMain* other = first ? script_Location1.get() : script_Location0.get();
    if (other) other->node().setActive(false);
    if (chosen) chosen->Init();
    prevDirtyGame = first ? DIRY_GAME::location_0 : DIRY_GAME::location_1;
}

void Introduction_General::OnTouchSimple_Down(const TouchList&, int objectDownCount) {
    if (objectDownCount == 0) TapHonk(curCar.get());
}

void Introduction_General::OnSceneEnd() {
    if (Cars_Controller* cars = Cars_Controller::instance.get())
        if (Car_General* car = curCar.get()) cars->AddCar(car);
    GameMainClass::OnSceneEnd();
}

} // namespace game
