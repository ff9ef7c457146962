/*
 * Brings up the menu in stages and leaves it with the chosen car. Init starts the sky and the
 * camera fade; OnSceneStart loads the catalogue's resources and, when they are ready, wires the
 * chooser's callbacks and starts it. The chooser then reports back: its first load sets the road
 * layer moving, its first settled car brings in a panel, and a touched car is stored before the
 * level ends. Whether an earlier level ran decides both the music start and the panel.
 */
#include "game/menu/menu_general.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/audio/audio_controller.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/flow/config_games.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/menu/menu_car_controller.h"
#include "game/menu/menu_ui_controller.h"
#include "game/menu/menu_ui_menu.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/camera_fade_controller.h"

namespace game {

namespace {
constexpr float kCloudSpeed = -0.5f, kCarsSpeed = -2, kSwitchDelay = 1.5f;
}

bool Menu_General::IsColdStart() { return LevelPrefabController::prevLevelType == LEVEL_TYPE::None; }

void Menu_General::Init() {
    CameraFadeController* fade = CameraFadeController::instance.get();
    // Music is started only on a cold start, using the camera's fade time, or 0.8 when there is no
    // fade controller.
    if (IsColdStart())
        if (AudioController* audio = AudioController::Instance())
            audio->PlayMusic(MUSIC_TYPE::MUSIC_BACK, fade ? fade->timeCameraFade : 0.8f);
    if (Menu_UI_Controller* ui = script_UIController.get()) ui->Init();
    if (ParalaxController* clouds = script_ParalaxClouds.get()) {
        clouds->Init();
        clouds->SetSpeed(kCloudSpeed, 0, eng::Ease::Linear);
    }
    // Without a fade controller its completion is called directly, so the steps that wait for the
    // fade still run.
    if (fade) fade->CameraFadeOut(this);
    else OnCameraFadeOutComplete();
}

void Menu_General::OnSceneStart() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    if (!cars || cars->GetCarsCount() == 0) {
        // Nothing to choose: the menu still comes, with Settings and Exit, and without Play.
        eng::Log::error("Menu: the car catalogue holds no car; the menu shows without Play");
        if (Menu_UI_Controller* ui = script_UIController.get()) {
            // Play is removed before the panel is shown, so it does not slide in with the other
            // buttons.
            if (Menu_UI_Menu* menu = ui->script_UIMenu.get()) menu->RemovePlay();
            ui->Show_Menu();
        }
        return;
    }
    eng::Ref<Menu_General> self(this);
    cars->OnCarsController_LoadingResources_Complete = [self] {
        if (!self) return;
        Menu_CarController* chooser = self->script_CarController.get();
        if (!chooser) return;
        // All three slots are filled before the chooser's Init, which starts the loads that lead
        // to these calls.
        chooser->OnCarController_InitComplete = [self] {
            if (self) self->OnCarController_InitComplete();
        };
        chooser->OnCarController_CarShow = [self] {
            if (self) self->OnCarController_CarShow();
        };
        chooser->OnCarController_CarSelect = [self] {
            if (self) self->OnCarController_CarSelect();
        };
        chooser->Init();
    };
    cars->LoadingResources();
}

void Menu_General::OnCarController_InitComplete() {
    if (ParalaxController* layer = script_ParalaxCars.get()) {
        layer->Init();
        layer->SetSpeed(kCarsSpeed, 0, eng::Ease::Linear);
    }
}

void Menu_General::OnCarController_CarShow() {
    // Used once: with the slot empty, later flips take the chooser's own path, which unlocks the
    // back button and shows the arrows.
    if (Menu_CarController* chooser = script_CarController.get()) chooser->OnCarController_CarShow = nullptr;
    Menu_UI_Controller* ui = script_UIController.get();
    if (!ui) return;
    if (IsColdStart()) ui->Show_Menu();
    else ui->Show_CarSelect();
}

void Menu_General::OnCarController_CarSelect() {
    if (TouchController* tc = TouchController::instance.get()) tc->RemoveAllObjects();
    // The chooser's Init reads this id back on the next visit when startCarID is 0 or less.
    ConfigGames::PrevPlayCarID(ConfigGames::selectedCarID);
    if (Menu_UI_Controller* ui = script_UIController.get()) ui->Hide_CarSelect();
    OnLevelCompleteDelay(kSwitchDelay);
}

void Menu_General::PreDestroy() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    if (!cars) return;
    // The shown car hangs under the chooser's node, so it is handed back to the catalogue before
    // the level goes.
    if (Car_General* car = cars->GetCarSelected()) cars->AddCar(car);
}

void Menu_General::OnBack() {
    // Once a next level is set, the back key does nothing.
    if (levelToLoad == LEVEL_TYPE::None) Menu_UI_Menu::TryQuit();
}

} // namespace game
