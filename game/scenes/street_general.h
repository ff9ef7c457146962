#pragma once
// The street level: the finished car drives along the road of the last
// introduction's location; a tap on the free screen honks; back leaves.
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {

class ButtonGeneral;
class Car_General;
class ParalaxController;
class Street_CarController;

class Street_General : public GameMainClass {
public:
    eng::Ref<ButtonGeneral> button_Back;
    eng::Ref<Street_CarController> script_CarController;
    eng::Ref<ParalaxController> script_ParalaxLocation0, script_ParalaxLocation1;
    eng::Ref<Car_General> curCar;

    void Init() override;
    void OnTouchSimple_Down(const TouchList& touches, int objectDownCount) override;
};

} // namespace game
