/*
 * Dirties the car through its wheels: each wheel's dirt effector gets a callback, and each call
 * adds to the one dirt value of the car.
 */
#include "game/scenes/introduction_dirty_spots.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/cars/car_dirty_effector.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_whell.h"

namespace game {

void Introduction_Dirty_Spots::InitCar_Virtual() {
    Car_General* car = carGeneral.get();
    if (!car) return;
    eng::Ref<Introduction_Dirty_Spots> self(this);
    for (auto& w : car->script_Move->list_Whell)
        if (Car_Whell* wheel = w.get())
            if (Car_DirtyEffector* dirt = wheel->script_DirtyEffector.get())
                dirt->Init([self] {
                    if (self) self->OnDirtyEffector_Stay();
                });
}

// Each call counts as one fixed step, and wheels add separately: two reporting in the same step
// add twice the amount.
void Introduction_Dirty_Spots::OnDirtyEffector_Stay() { AddDirt(dirtySpeed * node().world().time().fixedDeltaTime); }

} // namespace game
