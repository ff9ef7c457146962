#pragma once
// The workshop level object (washing and painting share it): back and Next,
// the moving background, and free-screen taps handed to the stage's tools.
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {

class ButtonGeneral;
class ParalaxController;
class Workshop_Action_General;

class Workshop_General : public GameMainClass {
public:
    eng::Ref<ButtonGeneral> button_Back, button_Next;
    eng::Ref<ParalaxController> script_ParalaxClouds, script_ParalaxCars;
    eng::Ref<Workshop_Action_General> script_Action;

    void Init_First() override;
    void Init() override;
    void OnTouchSimple_Down(const TouchList& touches, int objectDownCount) override;
    /// Leaving the painting keeps the car as the child left it.
    void PreDestroy() override;

private:
    void OnNext();
};

} // namespace game
