#include "game/app/back_key_listener.h"

#include "engine/input/input.h"
#include "game/flow/game_main_class.h"
#include "sdk/ui/collider_for_main_camera_games.h"

namespace game {

void BackKeyListener::update() {
    if (!input || !input->backPressed()) return;
    // While an SDK panel, dialog or full-screen ad is up the key is theirs (the quit dialog reads
    // it as "no"); the level behind must not take it as a request of its own.
    if (const zanu::ColliderForMainCameraGames* sdk = zanu::ColliderForMainCameraGames::_thisBlockers())
        if (sdk->IsFullScreen()) return;
    if (GameMainClass* level = GameMainClass::instance.get()) level->OnBack();
}

} // namespace game
