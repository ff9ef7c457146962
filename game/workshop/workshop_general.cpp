/*
 * Connects the level's buttons and moving backgrounds to the stage in script_Action and passes
 * free taps on to it. Init_First has to run before Init: the stage picks its car and sets its
 * callbacks there, and Init already asks for the car to be shown. Next leads to the stage's
 * CarHide, and the stage's completion callback changes the scene.
 */
#include "game/workshop/workshop_general.h"

#include "engine/core/world.h"
#include "engine/tween/easing.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/cars/car_keeping.h"
#include "game/cars/car_move.h"
#include "game/input/touch_controller.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/camera_controller.h"
#include "game/workshop/workshop_action_general.h"

namespace game {

namespace {
// The cars pass in the same direction as the clouds, four times as fast.
constexpr float kCloudSpeed = -0.5f, kCarsSpeed = -2, kCarShowDelay = 0.5f;
} // namespace

void Workshop_General::Init_First() {
    Workshop_Action_General* action = script_Action.get();
    if (!action) return;
    action->Init();
    eng::Ref<Workshop_General> self(this);
    action->OnWorkshop_Complete = [self] {
        if (!self) return;
        // Read when the stage completes, so a nextLevel set after Init_First still counts.
        self->levelToLoad = self->nextLevel;
        self->OnSceneChange();
    };
}

void Workshop_General::Init() {
    if (ButtonGeneral* back = button_Back.get()) {
        back->OnButtonsGeneral_Click = [this](ButtonGeneral&) { OnBack(); };
        back->Init();
        back->Show();
    }
    // Unlike Back, Next is not shown here; the stage shows it when the car is ready.
    if (ButtonGeneral* next = button_Next.get()) {
        next->OnButtonsGeneral_Click = [this](ButtonGeneral&) { OnNext(); };
        next->Init();
    }
    if (ParalaxController* clouds = script_ParalaxClouds.get()) {
        clouds->Init();
        clouds->SetSpeed(kCloudSpeed, 0, eng::Ease::Linear);
    }
    if (ParalaxController* cars = script_ParalaxCars.get()) {
        cars->Init();
        cars->SetSpeed(kCarsSpeed, 0, eng::Ease::Linear);
    }
    if (Workshop_Action_General* action = script_Action.get()) action->CarShow(kCarShowDelay);
}

void Workshop_General::OnNext() {
    Workshop_Action_General* action = script_Action.get();
    Car_General* car = action ? action->CarGeneral() : nullptr;
    if (!action || (car && car->script_Move->IsMove())) return; // ignored while the car moves
    action->CarHide();
}

void Workshop_General::OnTouchSimple_Down(const TouchList& touches, int objectDownCount) {
    // A tap that hit an object is not for the tools, and front() below needs at least one touch.
    if (objectDownCount > 0 || touches.empty()) return;
    TouchController* tc = TouchController::instance.get();
    if (tc && tc->CheckLockWatchObject(TOUCH_OBJECT_TAG::def)) return;
    Workshop_Action_General* action = script_Action.get();
    CameraController* cc = CameraController::instance.get();
    eng::Camera* cam = cc ? cc->MainCamera() : nullptr;
    if (!action || !cam) return;
    // Only the first touch gives the world position; the tools still receive the whole list.
    const eng::Vec3 world = cam->screenToWorld({touches.front().position.x, touches.front().position.y, 0});
    GiggleIfOverCar(world);
    action->SetToolMove(world, touches);
}

void Workshop_General::PreDestroy() {
    // Washing alone is not kept: a car left half washed would carry its dirt into the picture.
    if (curentLevel != LEVEL_TYPE::Workshop_Paint) return;
    Workshop_Action_General* action = script_Action.get();
    if (Car_General* car = action ? action->CarGeneral() : nullptr) CarKeeping::Keep(*car);
}

void Workshop_General::GiggleIfOverCar(eng::Vec3 world) {
    Workshop_Action_General* action = script_Action.get();
    Car_General* car = action ? action->CarGeneral() : nullptr;
    if (!car || car->script_Move->IsMove() || !car->CheckTouchTool(world, WORKSHOP_TOOL_TYPE::wisp)) return;
    const float now = node().world().time().time;
    // After a giggle at 10.0 s, a tap at 11.2 s is ignored and one at 11.5 s giggles. An ignored
    // tap does not restart the wait, and the far negative start value lets the first tap through.
    if (now - lastGiggle_ < kGiggleRest) return;
    lastGiggle_ = now;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::car_giggle);
    car->SetFace(0, Car_Face::FACE_TYPE::happy);
}

} // namespace game
