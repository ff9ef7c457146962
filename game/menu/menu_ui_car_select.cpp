/*
 * Hides the panel with the menu action when back is clicked, and ignores other buttons.
 */
#include "game/menu/menu_ui_car_select.h"

#include "game/toolkit/button_general.h"

namespace game {

void Menu_UI_CarSelect::OnButtons_Click(ButtonGeneral& button) {
    if (&button == button_Back.get()) Hide(ACTION_TYPE::menu);
}

} // namespace game
