#pragma once
// The car-choice panel: back and the two arrows (the arrows are handled by the
// car chooser; they slide with this panel).
#include "engine/core/ref.h"
#include "game/menu/menu_ui_general.h"

namespace game {

class Menu_UI_CarSelect : public Menu_UI_General {
public:
    eng::Ref<ButtonGeneral> button_Back, button_Left, button_Right;

    void OnButtons_Click(ButtonGeneral& button) override;
};

} // namespace game
