/*
 * Runs the menu's car chooser as a chain of loads and moves. Init picks a valid id and loads that
 * car with both neighbours; OnFirstLoad shows it and redirects the load callback to OnNextLoad.
 * Once no car moves, OnCarMove_Complete requests the next neighbour, and OnNextLoad hands the old
 * car back and releases the controls. SetChange starts the next round from there. A touch on the
 * car sets isCarSelect, which stops the chain and is not cleared here.
 */
#include "game/menu/menu_car_controller.h"

#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_controller.h"
#include "game/flow/config_games.h"
#include "game/input/touch_object.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/object_animation.h"

namespace game {

namespace {
constexpr float kCarSpeed = 2, kSmileTime = 0.75f;

Cars_Controller* Cars() { return Cars_Controller::instance.get(); }

void SetCarLocked(Car_General* car, bool locked) {
    if (TouchObject* touch = car ? car->script_TouchObject.get() : nullptr) touch->IsLockToCheck(locked);
}

bool CarMoving(const eng::Ref<Car_General>& car) { return car && car->script_Move->IsMove(); }
} // namespace

// Wraps ids over 1 to count: with 5 cars, 5 + 1 = 6 gives 1 and 1 - 1 = 0 gives 5. A larger step
// past an end also lands on the opposite end, not on a remainder. Without a catalogue the count is
// taken as 1, so a step from 1 stays at 1.
int Menu_CarController::GetCarID(int carid, int dir) {
    Cars_Controller* cars = Cars();
    const int count = cars ? cars->GetCarsCount() : 1;
    const int c = carid + dir;
    if (c > count) return 1;
    if (c <= 0) return count;
    return c;
}

bool Menu_CarController::IsCarsMoveComplete() const { return !CarMoving(curCar) && !CarMoving(prevCar); }

void Menu_CarController::Init() {
    Cars_Controller* cars = Cars();
    if (!cars) return;
    eng::Ref<Menu_CarController> self(this);
    cars->OnCarsController_LoadingCars_Complete = [self] {
        if (self) self->OnFirstLoad();
    };
    cars->Release();
    if (ButtonGeneral* left = button_Left.get()) {
        if (ObjectAnimation* slide = left->script_ObjectAnimation.get()) {
            // The car's touch lock follows the left arrow: released when the arrow starts to slide
            // in, set when it starts to slide out. InitCurCar locks each new car, and this
            // listener is what unlocks it again.
            slide->EventObjectAnimation_ShowStart.push_back([self](ObjectAnimation&) {
                if (self) SetCarLocked(self->curCar.get(), false);
            });
            slide->EventObjectAnimation_HideStart.push_back([self](ObjectAnimation&) {
                if (self) SetCarLocked(self->curCar.get(), true);
            });
        }
        left->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
            if (self) self->SetChange(-1);
        };
    }
    if (ButtonGeneral* right = button_Right.get())
        right->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
            if (self) self->SetChange(1);
        };
    // A stored id can outlive the catalogue that gave it (fewer cars now, a damaged file): the first car.
    const int wanted = startCarID > 0 ? startCarID : ConfigGames::PrevPlayCarID();
    ConfigGames::selectedCarID = wanted >= 1 && wanted <= cars->GetCarsCount() ? wanted : 1;
    const int id = ConfigGames::selectedCarID;
    // With 5 cars and id 1 this requests 1, 2 and 5, so a first flip either way finds its car
    // requested already.
    cars->LoadingCars({id, GetCarID(id, 1), GetCarID(id, -1)});
}

void Menu_CarController::OnFirstLoad() {
    Cars_Controller* cars = Cars();
    eng::Ref<Menu_CarController> self(this);
    // Redirected before the car is shown, because the end of its move starts another load, which
    // must reach OnNextLoad and not come back here.
    cars->OnCarsController_LoadingCars_Complete = [self] {
        if (self) self->OnNextLoad();
    };
    if (OnCarController_InitComplete) OnCarController_InitComplete();
    InitCurCar(cars->GetCarSelected(), 1);
}

void Menu_CarController::InitCurCar(Car_General* car, int dir) {
    curCar = eng::Ref<Car_General>(car);
    if (!car) return;
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
    eng::Ref<Menu_CarController> self(this);
    eng::Ref<Car_General> carRef(car);
    // Only a touch starts the jump in this class, so a chosen car jumps first and then drives off.
    car->script_Move->script_Shake->OnShake_JumpComplete = [carRef] {
        if (carRef) carRef->script_Move->Hide(1, kCarSpeed, 0);
    };
    car->script_Move->OnCarMove_ShowComplete = [self](Car_General*) {
        if (self) self->OnCarMove_Complete();
    };
    car->script_Move->OnCarMove_HideComplete = [self](Car_General*) {
        if (self) self->OnCarMove_Complete();
    };
    car->OnCarGeneral_TouchDown = [self](Car_General* c) {
        if (self) self->OnCarGeneral_TouchDown(c);
    };
    // Stays locked while it drives in; the left arrow's slide releases it.
    SetCarLocked(car, true);
    car->node().setParent(_transform ? _transform.get() : &node(), false);
    car->node().setLocalPosition({0, 0, 0});
    car->script_Move->Show(-dir, kCarSpeed, 0, eng::Ease::InOutSine, 0);
}

void Menu_CarController::OnCarMove_Complete() {
    if (!IsCarsMoveComplete() || isCarSelect) return;
    // Loads one car ahead in the direction of the last flip: starting at 2 of 5, cars 2, 3 and 1
    // are requested, and a flip to 3 then requests 4. After the first show the direction is 0, so
    // the shown car itself is requested; the call still matters, since OnNextLoad runs from its
    // completion.
    if (Cars_Controller* cars = Cars()) cars->LoadingCars({GetCarID(ConfigGames::selectedCarID, changeDirrection)});
}

void Menu_CarController::OnNextLoad() {
    if (isCarSelect) return;
    if (Car_General* gone = prevCar.get())
        if (Cars_Controller* cars = Cars()) cars->AddCar(gone);
    prevCar.reset();
    // While this slot is filled, its receiver decides what appears, and the back button and arrows
    // are left alone.
    if (OnCarController_CarShow) {
        const auto carShow = OnCarController_CarShow; // the receiver may clear the slot
        carShow();
        return;
    }
    if (ButtonGeneral* back = button_Back.get())
        if (TouchObject* touch = back->script_TouchObject.get()) touch->IsLockToCheck(false);
    SetArrowsShown(true);
}

void Menu_CarController::SetArrowsShown(bool show) {
    for (ButtonGeneral* arrow : {button_Left.get(), button_Right.get()}) {
        if (!arrow) continue;
        if (show) arrow->Show();
        else arrow->Hide();
    }
}

void Menu_CarController::SetChange(int dir) {
    if (isCarSelect || !IsCarsMoveComplete()) return;
    Cars_Controller* cars = Cars();
    if (!cars) return;
    // Kept for OnCarMove_Complete, which loads the following neighbour after the move has ended.
    changeDirrection = dir;
    if (ButtonGeneral* back = button_Back.get())
        if (TouchObject* touch = back->script_TouchObject.get()) touch->IsLockToCheck(true);
    SetArrowsShown(false);
    ConfigGames::selectedCarID = GetCarID(ConfigGames::selectedCarID, dir);
    prevCar = curCar;
    if (Car_General* leaving = prevCar.get()) {
        SetCarLocked(leaving, true);
        leaving->script_Move->Hide(dir, kCarSpeed, 0);
    }
    InitCurCar(cars->GetCarSelected(), dir);
}

void Menu_CarController::OnCarGeneral_TouchDown(Car_General* car) {
    if (!IsCarsMoveComplete() || isCarSelect) return;
    car->SetBeep();
    SetCarLocked(car, true);
    car->script_Move->script_Shake->Jump();
    car->SetFace(kSmileTime, Car_Face::FACE_TYPE::smile);
    // Set before the receiver is told, so that the end of the chosen car's drive off starts no
    // further load and a second touch is ignored.
    isCarSelect = true;
    if (OnCarController_CarSelect) OnCarController_CarSelect();
}

} // namespace game
