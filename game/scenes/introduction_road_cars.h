#pragma once
// The cars passing on the neighbouring lane in the splash location.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Car_General;

class Introduction_RoadCars : public eng::Component {
public:
    std::function<void(Car_General*)> OnRoadCars_HideComplete, OnRoadCars_MoveUpdate;
    eng::Vec2 showDelay_Range{0.25f, 0.75f};
    eng::Vec2 speed_Range{2, 3};
    std::vector<eng::Ref<Car_General>> list_Cars;
    eng::Ref<Car_General> moveCar;

    void Init();
    /// Sends a random car through the screen from right to left at `pos`'s height and depth.
    void Show(eng::Vec3 pos);
};

} // namespace game
