#pragma once
// The menu's "start again" button: while either page of the menu shows a car the child has made
// (a kept car) and a grown-up's gate exists, a button beside it lets a grown-up start that car
// clean again; it acts only after the gate was answered.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ButtonGeneral;
class Menu_CarController;

class Menu_StartAgain : public eng::Component {
public:
    eng::Ref<ButtonGeneral> button_StartAgain;
    /// Shown while one of these is (the menu's page or the car choice).
    eng::Ref<ButtonGeneral> button_Play, button_Left;
    eng::Ref<Menu_CarController> script_CarController;

protected:
    void start() override;
    void update() override;

private:
    void Ask();
};

} // namespace game
