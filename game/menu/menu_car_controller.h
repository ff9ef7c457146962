#pragma once
// The menu's car chooser: loads the shown car and its neighbours ahead, flips
// through the cars with the arrows (ids wrap over 1 … N) and reports when the
// child touches the shown car.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ButtonGeneral;
class Car_General;

class Menu_CarController : public eng::Component {
public:
    std::function<void()> OnCarController_InitComplete, OnCarController_CarShow, OnCarController_CarSelect;
    eng::Ref<eng::Node> _transform;
    int startCarID = 0; ///< 0 or less: the last car played
    eng::Ref<ButtonGeneral> button_Back, button_Left, button_Right;
    eng::Ref<Car_General> prevCar, curCar;
    int changeDirrection = 0;
    bool isCarSelect = false;

    void Init();
    static int GetCarID(int carid, int dir);
    bool IsCarsMoveComplete() const;
    void SetChange(int dir);

private:
    void OnFirstLoad();
    void OnNextLoad();
    void InitCurCar(Car_General* car, int dir);
    void OnCarMove_Complete();
    void OnCarGeneral_TouchDown(Car_General* car);
    void SetArrowsShown(bool show);
};

} // namespace game
