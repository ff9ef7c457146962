/*
 * Flips through the cars and ends the level when the shown one is touched. SetChange sends the
 * current car away while the next one arrives, and both report to OnCarMove_Complete, which waits
 * until neither moves, hands the old car back to the catalogue and shows the arrows again. The
 * selected id is shared through ConfigGames and is changed before SetCurCar asks the catalogue for
 * the selected car. IsCarsMoving guards flips, touches and the hint alike.
 */
#include "game/menu/car_select_selector.h"

#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_controller.h"
#include "game/flow/config_games.h"
#include "game/flow/game_main_class.h"
#include "game/menu/menu_car_controller.h"
#include "game/toolkit/button_general.h"

#include <utility>
#include <vector>

namespace game {

namespace {
constexpr float kCarSpeed = 2, kCompleteDelay = 0.75f;
// An empty reference counts as standing still, which is the normal case for prevCar outside a
// flip.
bool Moving(const eng::Ref<Car_General>& car) { return car && car->script_Move->IsMove(); }
} // namespace

bool CarSelect_Selector::IsCarsMoving() const { return Moving(curCar) || Moving(prevCar); }

std::optional<HintGesture> CarSelect_Selector::Hint() const {
    const Car_General* car = curCar.get();
    // No hint during a flip, since the position read below would be that of a car still on its
    // way.
    if (!car || IsCarsMoving()) return std::nullopt;
    const eng::Vec3 at = car->node().position();
    return HintGesture{{}, {at.x, at.y + 0.3f, at.z}, false};
}

void CarSelect_Selector::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    if (!cars) return;
    cars->Release();
    eng::Ref<CarSelect_Selector> self(this);
    if (ButtonGeneral* left = button_Left.get()) {
        left->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
            if (self) self->SetChange(-1);
        };
        left->Init();
    }
    if (ButtonGeneral* right = button_Right.get()) {
        right->OnButtonsGeneral_Click = [self](ButtonGeneral&) {
            if (self) self->SetChange(1);
        };
        right->Init();
    }
    // Fills curCar, so it has to come before the centring below.
    SetCurCar();
    if (Car_General* car = curCar.get()) car->script_Move->SetCenterPos();
    // The menu loaded only the images of the cars it showed and their neighbours: the arrows come
    // once every car can be shown (cars already loaded are skipped).
    std::vector<int> all;
    for (int id = 1; id <= cars->GetCarsCount(); ++id) all.push_back(id);
    // Set before the load is started, so its completion finds the handler. If a car is moving at
    // that moment, OnCarMove_Complete shows the arrows instead.
    cars->OnCarsController_LoadingCars_Complete = [self] {
        if (self && !self->IsCarsMoving()) self->SetArrowsShown(true);
    };
    cars->LoadingCars(std::move(all));
}

void CarSelect_Selector::SetCurCar() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    Car_General* car = cars ? cars->GetCarSelected() : nullptr;
    curCar = eng::Ref<Car_General>(car);
    if (!car) return;
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
    eng::Ref<CarSelect_Selector> self(this);
    car->script_Move->OnCarMove_ShowComplete = [self](Car_General*) {
        if (self) self->OnCarMove_Complete();
    };
    car->script_Move->OnCarMove_HideComplete = [self](Car_General*) {
        if (self) self->OnCarMove_Complete();
    };
    car->OnCarGeneral_TouchDown = [self](Car_General* c) {
        if (self) self->OnCarGeneral_TouchDown(c);
    };
    car->node().setParent(_transform ? _transform.get() : &node(), false);
    car->node().setLocalPosition({0, 0, 0});
}

void CarSelect_Selector::SetArrowsShown(bool show) {
    for (ButtonGeneral* arrow : {button_Left.get(), button_Right.get()}) {
        if (!arrow) continue;
        if (show) arrow->Show();
        else arrow->Hide();
    }
}

// A flip during a move is refused because prevCar can hold only one leaving car. The id wraps:
// with 5 cars, id 5 and dir 1 give 1, and id 1 and dir -1 give 5.
void CarSelect_Selector::SetChange(int dir) {
    if (IsCarsMoving()) return;
    SetArrowsShown(false);
    ConfigGames::selectedCarID = Menu_CarController::GetCarID(ConfigGames::selectedCarID, dir);
    // Must be saved before SetCurCar overwrites curCar, or the leaving car could be neither hidden
    // nor handed back.
    prevCar = curCar;
    if (Car_General* leaving = prevCar.get()) leaving->script_Move->Hide(dir, kCarSpeed, 0);
    SetCurCar();
    if (Car_General* car = curCar.get()) car->script_Move->Show(-dir, kCarSpeed, 0, eng::Ease::InOutSine, 0);
}

void CarSelect_Selector::OnCarMove_Complete() {
    // When both cars move, the first to finish stops here and the second does the handing back.
    if (IsCarsMoving()) return;
    if (Car_General* gone = prevCar.get())
        if (Cars_Controller* cars = Cars_Controller::instance.get()) cars->AddCar(gone);
    prevCar.reset();
    SetArrowsShown(true);
}

void CarSelect_Selector::OnCarGeneral_TouchDown(Car_General* car) {
    if (IsCarsMoving()) return;
    car->script_Move->script_Shake->Jump();
    car->SetBeep();
    if (GameMainClass* level = GameMainClass::instance.get()) level->OnLevelCompleteDelay(kCompleteDelay);
}

} // namespace game
