/*
 * Swaps each marker's sprite by comparing its button with the pressed one; the null test keeps
 * entries without a button from matching a null argument.
 */
#include "game/workshop/workshop_action_buttons.h"

#include "engine/render/sprite_renderer.h"
#include "game/toolkit/button_general.h"

namespace game {

void Workshop_Action_Buttons::OnTouch_Down(const ButtonGeneral* button) {
    for (auto& info : _buttonsInfo) {
        eng::SpriteRenderer* marker = info._spriteRenderer.get();
        if (!marker) continue;
        const bool selected = button && info._button.get() == button;
        marker->sprite = selected ? _enable : _disable;
    }
}

} // namespace game
