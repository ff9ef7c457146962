/*
 * Places the stage's car under its parent node, connects the car's move events to the stage and
 * starts the drive-in. The hide handler installed here is what later turns the car's departure
 * into OnWorkshop_Complete, so CarShow has to run before a stage sends the car out.
 */
#include "game/workshop/workshop_action_general.h"

#include "engine/core/node.h"
#include "engine/tween/easing.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"

namespace game {

Car_General* Workshop_Action_General::CarGeneral() const { return carGeneral.get(); }

void Workshop_Action_General::CarShow(float delay) {
    Car_General* car = carGeneral.get();
    if (!car) return;
    eng::Node& carNode = car->node();
    // Without an assigned _transform the car hangs under the stage's own node.
    carNode.setParent(_transform ? _transform.get() : &node(), false);
    carNode.setLocalPosition({0, 0, 0});
    Car_Move* move = car->script_Move.get();
    eng::Ref<Workshop_Action_General> self(this);
    move->OnCarMove_HideComplete = [self](Car_General*) {
        if (self && self->OnWorkshop_Complete) self->OnWorkshop_Complete();
    };
    move->OnCarMove_ShowComplete = [self](Car_General* c) {
        if (self) self->OnCarMove_ShowComplete(c);
    };
    move->Show(-1, 1, delay, eng::Ease::OutSine, 0);
    if (TouchController* tc = TouchController::instance.get())
        if (TouchObject* touch = car->script_TouchObject.get()) tc->RemoveObject(touch);
}

} // namespace game
