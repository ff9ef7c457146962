#pragma once
// The car-selection level's chooser: the arrows flip through the cars whose
// images it has the catalogue load; touching the shown car ends the level.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/toolkit/hint_hand.h"

namespace game {

class ButtonGeneral;
class Car_General;

class CarSelect_Selector : public eng::Component {
public:
    eng::Ref<eng::Node> _transform;
    eng::Ref<ButtonGeneral> button_Left, button_Right;
    eng::Ref<Car_General> prevCar, curCar;

    void Init();
    void SetChange(int dir);
    void SetCurCar();
    bool IsCarsMoving() const;
    /// A tap on the shown car once it stands still.
    std::optional<HintGesture> Hint() const;

private:
    void OnCarMove_Complete();
    void OnCarGeneral_TouchDown(Car_General* car);
    void SetArrowsShown(bool show);
};

} // namespace game
