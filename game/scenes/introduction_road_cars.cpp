/*
 * Init cuts list_Cars down to the cars whose carID is among the loaded ones and hooks their
 * movement callbacks; Show then sends one of them, picked at random, across the screen. Init has
 * to run first, as it prepares the cars and leaves them inactive until they are picked. When a
 * drive ends, the car is stopped and switched off before the owner's callback hears of it.
 */
#include "game/scenes/introduction_road_cars.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/easing.h"
#include "game/cars/car_dirty_effector.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_whell.h"
#include "game/cars/cars_textures.h"

namespace game {

namespace {
constexpr float kWheelSpeed = 0.02f;
}

void Introduction_RoadCars::Init() {
    const std::vector<int> loaded = Cars_Textures::instance ? Cars_Textures::instance->GetLoadingCars() : std::vector<int>{};
    // Going backwards, an erase shifts only entries that were already checked. Without
    // Cars_Textures the loaded list is empty, so no car stays.
    for (int i = static_cast<int>(list_Cars.size()) - 1; i >= 0; --i) {
        Car_General* car = list_Cars[i].get();
        if (!car || std::find(loaded.begin(), loaded.end(), car->carID) == loaded.end())
            list_Cars.erase(list_Cars.begin() + i);
    }
    // The callbacks test this reference rather than use a bare this, because a car's mover may
    // call them after the component is gone.
    eng::Ref<Introduction_RoadCars> self(this);
    for (auto& ref : list_Cars) {
        Car_General* car = ref.get();
        car->Init(true);
        car->script_Move->OnCarMove_HideComplete = [self](Car_General* c) {
            if (!self) return;
            c->Stop();
            c->node().setActive(false);
            if (self->OnRoadCars_HideComplete) self->OnRoadCars_HideComplete(c);
        };
        car->script_Move->OnCarMove_MoveUpdate = [self](Car_General* c) {
            if (self && self->OnRoadCars_MoveUpdate) self->OnRoadCars_MoveUpdate(c);
        };
        car->node().setActive(false);
    }
}

void Introduction_RoadCars::Show(eng::Vec3 pos) {
    if (list_Cars.empty()) return;
    eng::Random& rnd = node().world().random();
    const float speed = rnd.range(speed_Range.x, speed_Range.y);
    const float delay = rnd.range(showDelay_Range.x, showDelay_Range.y);
    // This relies on the integer range leaving out its upper bound: with 3 cars the index has to
    // be 0, 1 or 2.
    Car_General* car = list_Cars[rnd.range(0, static_cast<int>(list_Cars.size()))].get();
    moveCar = eng::Ref<Car_General>(car);
    car->node().setActive(true);
    // A car drives at its parent's height and depth: this object stands on the lane.
    node().setPosition({node().position().x, pos.y, pos.z});
    car->script_Move->DriveThroughScreen(1, speed, delay, eng::Ease::Linear, kWheelSpeed);
    for (auto& w : car->script_Move->list_Whell)
        if (Car_Whell* wheel = w.get())
            if (Car_DirtyEffector* dirt = wheel->script_DirtyEffector.get()) {
                dirt->Init(nullptr);
                dirt->SetEmissionEnable(true);
            }
}

} // namespace game
