/*
 * Swaps the speaker picture to match the music flag, and remembers the flag without a renderer.
 */
#include "game/menu/button_sound.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void ButtonSound::ShowState(bool isMusicOn) {
    showingOn = isMusicOn;
    if (eng::SpriteRenderer* r = _spriteRenderer.get()) r->sprite = isMusicOn ? _spriteOn : _spriteOff;
}

} // namespace game
