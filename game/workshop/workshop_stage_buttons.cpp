/*
 * Applies one setting to a group of tool buttons, resolving each reference at call time and
 * passing over the empty ones.
 */
#include "game/workshop/workshop_stage_buttons.h"

#include "engine/core/node.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/button_general_idle_animation.h"

namespace game::workshop_buttons {

void SetShown(std::initializer_list<const eng::Ref<ButtonGeneral>*> buttons, bool show) {
    for (const auto* ref : buttons) {
        ButtonGeneral* b = ref->get();
        if (!b) continue;
        if (show) b->Show();
        else b->Hide();
    }
}

void SetIdle(std::initializer_list<const eng::Ref<ButtonGeneral>*> buttons, const ButtonGeneral* pressed) {
    using SIDE = ButtonGeneral_IdleAnimation::IDLE_SIDE;
    for (const auto* ref : buttons) {
        ButtonGeneral* b = ref->get();
        if (!b) continue;
        // The search covers the button's children, and a button without an idle animation is left
        // alone. A null `pressed` rests every button, since b is not null here.
        if (auto* idle = b->node().getInChildren<ButtonGeneral_IdleAnimation>(true)) idle->IdleStart(b == pressed ? SIDE::center : SIDE::none);
    }
}

} // namespace game::workshop_buttons
