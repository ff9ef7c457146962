#pragma once
// The splash location: cars pass on the neighbouring lane and splash the car
// while they are in the middle of the screen; between passes the car changes
// lane.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/scenes/introduction_dirty_main.h"

namespace game {

class Introduction_RoadCars;

class Introduction_Dirty_Cars : public Introduction_DirtyMain {
public:
    float dirtySpeed = 0.3f;
    eng::Ref<Introduction_RoadCars> script_RoadCars;
    std::vector<eng::Vec3> list_RoadLines;
    int curCarLine = 0;

    void OnDirty_Complete() override {}
    void OnCarMove_ShowComplete(Car_General* car) override;
    void InitCar_Virtual() override;
    void Init_Virtual() override;

private:
    int NextLine() const;
    void SendRoadCar();
    void ChangeLine();
    void OnRoadCars_MoveUpdate(Car_General* passing);
    void OnRoadCars_HideComplete(Car_General* passing);
};

} // namespace game
