#pragma once
// The dirt-patch location: the car's wheels roll through dirt patches on the
// road; every physics step a wheel spends in one adds dirt.
#include "game/scenes/introduction_dirty_main.h"

namespace game {

class Introduction_Dirty_Spots : public Introduction_DirtyMain {
public:
    float dirtySpeed = 0.3f;

    void InitCar_Virtual() override;

private:
    void OnDirtyEffector_Stay();
};

} // namespace game
