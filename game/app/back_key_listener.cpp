#include "game/app/back_key_listener.h"

#include "engine/input/input.h"
#include "game/flow/game_main_class.h"

namespace game {

void BackKeyListener::update() {
    if (!input || !input->backPressed()) return;
    if (GameMainClass* level = GameMainClass::instance.get()) level->OnBack();
}

} // namespace game
