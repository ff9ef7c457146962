/*
 * Sets up the car-selection level in one pass: the back button is wired to OnBack and shown, then
 * the chooser and the two background layers are initialised. Each part is skipped when its
 * reference is empty. The car layer is given four times the speed of the clouds, -2 against -0.5.
 */
#include "game/menu/car_select_general.h"

#include "engine/tween/easing.h"
#include "game/menu/car_select_selector.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/button_general.h"

namespace game {

void CarSelect_General::Init() {
    if (ButtonGeneral* back = button_Back.get()) {
        back->OnButtonsGeneral_Click = [this](ButtonGeneral&) { OnBack(); };
        back->Init();
        back->Show();
    }
    if (CarSelect_Selector* selector = script_Selector.get()) selector->Init();
    if (ParalaxController* clouds = script_ParalaxClouds.get()) {
        clouds->Init();
        clouds->SetSpeed(-0.5f, 0, eng::Ease::Linear);
    }
    if (ParalaxController* cars = script_ParalaxCars.get()) {
        cars->Init();
        cars->SetSpeed(-2, 0, eng::Ease::Linear);
    }
}

} // namespace game
