/*
 * Joins a component to the dispatcher's receiver list in start, before GameInit runs, and takes it
 * out in onDestroy; an override has to call the base version to keep this.
 */
#include "game/input/game_touch_controller.h"

#include "game/input/touch_controller.h"

namespace game {

void GameTouchController::awake() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
}

void GameTouchController::start() {
    if (TouchController* tc = TouchController::instance.get()) tc->AddEventReceiver(this);
    GameInit();
}

void GameTouchController::onDestroy() {
    if (TouchController* tc = TouchController::instance.get()) tc->RemoveEventReceiver(this);
}

} // namespace game
