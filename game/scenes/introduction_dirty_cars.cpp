/*
 * Runs a loop: another car passes on the next lane and dirties the selected car near the middle,
 * then the selected car changes lane and the next pass begins. Each step starts from the end of
 * the one before, through callbacks and a tween. The loop ends when a pass finishes with the dirt
 * at 1, and the car drives off.
 */
#include "game/scenes/introduction_dirty_cars.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/cars/car_general.h"
#include "game/scenes/introduction_road_cars.h"

namespace game {

namespace {
constexpr float kLaneChangeSpeed = 1, kSplashHalfWidth = 1;
}

// Wraps around: with two lanes, 1 gives 0 and 0 gives 1. The early return avoids a division by
// zero.
int Introduction_Dirty_Cars::NextLine() const {
    if (list_RoadLines.empty()) return 0;
    return (curCarLine + 1) % static_cast<int>(list_RoadLines.size());
}

void Introduction_Dirty_Cars::InitCar_Virtual() {
    curCarLine = 1;
    Car_General* car = carGeneral.get();
    if (!car || list_RoadLines.size() <= 1) return;
    const eng::Vec3 p = car->node().position();
    car->node().setPosition({p.x, list_RoadLines[1].y, list_RoadLines[1].z});
}

void Introduction_Dirty_Cars::Init_Virtual() {
    Introduction_RoadCars* road = script_RoadCars.get();
    if (!road || road->list_Cars.empty()) return;
    road->Init();
    eng::Ref<Introduction_Dirty_Cars> self(this);
    road->OnRoadCars_MoveUpdate = [self](Car_General* c) {
        if (self) self->OnRoadCars_MoveUpdate(c);
    };
    road->OnRoadCars_HideComplete = [self](Car_General* c) {
        if (self) self->OnRoadCars_HideComplete(c);
    };
}

void Introduction_Dirty_Cars::OnCarMove_ShowComplete(Car_General*) { SendRoadCar(); }

void Introduction_Dirty_Cars::SendRoadCar() {
    if (carDityValue >= 1 || list_RoadLines.empty()) return;
    if (Introduction_RoadCars* road = script_RoadCars.get()) road->Show(list_RoadLines[NextLine()]);
}

void Introduction_Dirty_Cars::OnRoadCars_MoveUpdate(Car_General* passing) {
    const float x = passing->node().position().x;
    // At the default 0.3 a second, a clean car needs about 3.3 seconds of this, added up over the
    // passes.
    if (x > -kSplashHalfWidth && x < kSplashHalfWidth) AddDirt(dirtySpeed * node().world().time().deltaTime);
}

void Introduction_Dirty_Cars::OnRoadCars_HideComplete(Car_General*) {
    // Dirt can reach 1 in mid-pass, but OnDirty_Complete is empty here, so the car leaves once the
    // passing car is gone.
    if (carDityValue >= 1) {
        CarLeave();
        return;
    }
    ChangeLine();
}

void Introduction_Dirty_Cars::ChangeLine() {
    // This is the lane the passing car just used; with the index updated first, SendRoadCar then
    // picks the lane after it.
    curCarLine = NextLine();
    Car_General* car = carGeneral.get();
    if (!car || list_RoadLines.empty()) return;
    const eng::Vec3 lane = list_RoadLines[curCarLine];
    const eng::Vec3 p = car->node().position();
    eng::Ref<Introduction_Dirty_Cars> self(this);
    node().world().tweens()
        .move(&car->node(), {p.x, lane.y, lane.z}, 0)
        .setSpeed(kLaneChangeSpeed)
        .setEase(eng::Ease::InOutSine)
        .setOnComplete([self] {
            if (self) self->SendRoadCar();
        });
}

} // namespace game
