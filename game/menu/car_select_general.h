#pragma once
// The car-selection level: back, the chooser and the moving background.
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {

class ButtonGeneral;
class CarSelect_Selector;
class ParalaxController;

class CarSelect_General : public GameMainClass {
public:
    eng::Ref<ButtonGeneral> button_Back;
    eng::Ref<CarSelect_Selector> script_Selector;
    eng::Ref<ParalaxController> script_ParalaxClouds, script_ParalaxCars;

    void Init() override;
};

} // namespace game
