#pragma once
// The menu level: sky and road, the car chooser, and the two button panels
// (the menu panel on a cold start, the car-choice panel on a return).
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {

class Menu_CarController;
class Menu_UI_Controller;
class ParalaxController;

class Menu_General : public GameMainClass {
public:
    eng::Ref<Menu_UI_Controller> script_UIController;
    eng::Ref<Menu_CarController> script_CarController;
    eng::Ref<ParalaxController> script_ParalaxClouds, script_ParalaxCars;

    void Init() override;
    void OnSceneStart() override;
    void CameraFadeOut() override {}
    void PreDestroy() override;
    /// The back key asks through the quit dialog, as the exit button does, instead of quitting at once.
    void OnBack() override;

    /// A cold start: no level ran before this one.
    static bool IsColdStart();

private:
    void OnCarController_InitComplete();
    void OnCarController_CarShow();
    void OnCarController_CarSelect();
};

} // namespace game
