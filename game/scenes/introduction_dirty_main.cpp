/*
 * Runs one introduction scene: it puts the selected car on the road, raises its dirt, and asks for
 * the next level once the car has driven off. Init comes first, as it fetches the car and wires
 * its movement callbacks; after that, derived classes feed dirt through AddDirt. OnDirty_Update
 * keeps the sprites' opacity, the face and the end condition in step with the one dirt value.
 */
#include "game/scenes/introduction_dirty_main.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/easing.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/cars_controller.h"
#include "game/draw/c_draw.h"
#include "game/flow/game_main_class.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/camera_fade_controller.h"

namespace game {

namespace {
constexpr float kRoadSpeed = -2, kWheelSpeed = 0.02f, kSadAbove = 0.5f;

void SetAlpha(eng::SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->color.a = alpha;
}
} // namespace

void Introduction_DirtyMain::Init() {
    node().setActive(true);
    if (ParalaxController* bg = script_ParalaxBG.get()) {
        bg->Init();
        bg->SetSpeed(kRoadSpeed, 0, eng::Ease::Linear);
    }
    InitCar();
    Init_Virtual();
}

void Introduction_DirtyMain::InitCar() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    Car_General* car = cars ? cars->GetCarSelected() : nullptr;
    carGeneral = eng::Ref<Car_General>(car);
    if (!car) return;
    car->node().setParent(carContainerTransform ? carContainerTransform.get() : &node(), false);
    car->node().setLocalScale({1, 1, 1});
    car->node().setLocalPosition({0, 0, 0});
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
    car->InitPaint();
    // The dirt value starts at -1, so this 0 counts as a change and makes the dirt sprites
    // transparent.
    OnDirty_Update(0);
    eng::Ref<Introduction_DirtyMain> self(this);
    car->script_Move->OnCarMove_ShowComplete = [self](Car_General* c) {
        if (self) self->OnCarMove_ShowComplete(c);
    };
    car->script_Move->OnCarMove_HideComplete = [self](Car_General* c) {
        if (self) self->OnCarMove_HideComplete(c);
    };
    const CameraFadeController* fade = CameraFadeController::instance.get();
    car->script_Move->Show(-1, 1, fade ? fade->timeCameraFade : 0.8f, eng::Ease::OutSine, kWheelSpeed);
    // Comes after the car was placed at its parent's origin, so an override can still move it to a
    // lane. Without a car it is skipped, while Init_Virtual still runs.
    InitCar_Virtual();
}

void Introduction_DirtyMain::AddDirt(float amount) { OnDirty_Update(std::clamp(carDityValue + amount, 0.0f, 1.0f)); }

void Introduction_DirtyMain::OnDirty_Update(float val) {
    // Together with the clamp in AddDirt this makes completion fire once: 0.9 + 0.3 becomes
    // exactly 1, and later additions give 1 again and stop here.
    if (val == carDityValue) return;
    carDityValue = val;
    Car_General* car = carGeneral.get();
    if (!car) return;
    Car_Paint* paint = car->script_Paint.get();
    if (C_Draw* draw = paint->script_Draw.get()) SetAlpha(draw->ms_picture.get(), val);
    for (auto& wheel : paint->list_WhellsInfo) SetAlpha(wheel.dirtySR.get(), val);
    // At exactly 0.5 the face stays happy.
    if (val > kSadAbove) car->SetFace(0, Car_Face::FACE_TYPE::sad);
    if (val >= 1) OnDirty_Complete();
}

void Introduction_DirtyMain::OnDirty_Complete() { CarLeave(); }

void Introduction_DirtyMain::CarLeave() {
    if (Car_General* car = carGeneral.get()) car->script_Move->Hide(1, 1, carHideDelay);
}

void Introduction_DirtyMain::OnCarMove_HideComplete(Car_General* car) {
    // A car other than the one this scene holds must not end the level.
    if (car != carGeneral.get()) return;
    if (GameMainClass* level = GameMainClass::instance.get()) {
        level->levelToLoad = level->nextLevel;
        level->OnSceneChange();
    }
}

} // namespace game
