/*
 * Keeps the button in step with the shown car by polling: update works out whether it is wanted
 * and shows or hides it on a mismatch. A click opens the grown-up's gate, and the car is reset
 * only in the gate's callback.
 */
#include "game/menu/menu_start_again.h"

#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/cars/car_keeping.h"
#include "game/flow/grown_up_gate.h"
#include "game/menu/menu_car_controller.h"
#include "game/toolkit/button_general.h"

namespace game {

void Menu_StartAgain::start() {
    ButtonGeneral* button = button_StartAgain.get();
    if (!button) return;
    eng::Ref<Menu_StartAgain> self(this);
    button->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
        if (self) self->Ask();
    };
    button->Init();
}

void Menu_StartAgain::update() {
    ButtonGeneral* button = button_StartAgain.get();
    const Menu_CarController* chooser = script_CarController.get();
    if (!button || !chooser) return;
    auto shown = [](const eng::Ref<ButtonGeneral>& b) { return b && b->ButtonState() == OBJECT_STATE::show; };
    const Car_General* car = chooser->curCar.get();
    const bool wanted = GrownUpGate::Available() && (shown(button_Play) || shown(button_Left)) && car &&
                        CarKeeping::IsKept(*car);
    // Only a button in the show or hide state is switched; in another state it waits for a later
    // frame.
    const OBJECT_STATE state = button->ButtonState();
    if (wanted && state == OBJECT_STATE::hide) button->Show();
    if (!wanted && state == OBJECT_STATE::show) button->Hide();
}

void Menu_StartAgain::Ask() {
    const Menu_CarController* chooser = script_CarController.get();
    eng::Ref<Car_General> car = chooser ? chooser->curCar : eng::Ref<Car_General>();
    if (!car) return;
    // The car is fixed when asked, so a later flip cannot change which one is reset; it is tested
    // again because the answer comes later.
    GrownUpGate::Open([car] {
        if (!car) return;
        CarKeeping::StartAgain(*car);
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::painting_disk);
    });
}

} // namespace game
