#pragma once
// One introduction location: the car drives in and keeps driving on the spot
// while the road scrolls; its dirt is faded in by raising the opacity of its
// drawable surfaces; fully dirty, it drives off and the level completes.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Car_General;
class ParalaxController;

class Introduction_DirtyMain : public eng::Component {
public:
    eng::Ref<eng::Node> carContainerTransform;
    eng::Ref<ParalaxController> script_ParalaxBG;
    float carHideDelay = 2;
    eng::Ref<Car_General> carGeneral;
    float carDityValue = -1; ///< the car's dirt, 0 … 1; -1 so that the first update applies

    void Init();
    void InitCar();
    void OnDirty_Update(float val);
    /// Adds `amount` to the dirt, clamped to 0 … 1.
    void AddDirt(float amount);

    virtual void OnDirty_Complete();
    virtual void OnCarMove_ShowComplete(Car_General*) {}
    virtual void InitCar_Virtual() {}
    virtual void Init_Virtual() {}

protected:
    /// Drives the car out to the right after `carHideDelay` seconds.
    void CarLeave();

private:
    void OnCarMove_HideComplete(Car_General* car);
};

} // namespace game
