/*
 * Uses the action passed to a panel's Hide as the instruction for what comes next. Init routes
 * both panels' hide completion to OnUI_HideComplete, which shows the panel matching the action.
 * Panels are thus shown one after the other, and an unassigned panel is skipped.
 */
#include "game/menu/menu_ui_controller.h"

#include "game/menu/menu_ui_car_select.h"
#include "game/menu/menu_ui_menu.h"

namespace game {

void Menu_UI_Controller::Init() {
    for (Menu_UI_General* panel : {static_cast<Menu_UI_General*>(script_UIMenu.get()),
                                   static_cast<Menu_UI_General*>(script_UICarSelect.get())}) {
        if (!panel) continue;
        // An empty handler fills the slot, as nothing has to follow a finished show.
        panel->OnUI_ShowComplete = [](Menu_UI_General::ACTION_TYPE) {};
        panel->OnUI_HideComplete = [this](Menu_UI_General::ACTION_TYPE a) { OnUI_HideComplete(a); };
        panel->Init();
    }
}

void Menu_UI_Controller::OnUI_HideComplete(Menu_UI_General::ACTION_TYPE nextActionType) {
    switch (nextActionType) {
    case Menu_UI_General::ACTION_TYPE::select_car: Show_CarSelect(); break;
    case Menu_UI_General::ACTION_TYPE::menu: Show_Menu(); break;
    // No panel follows, because the menu is being left with a chosen car.
    case Menu_UI_General::ACTION_TYPE::play: break;
    }
}

void Menu_UI_Controller::Show_Menu() {
    if (Menu_UI_Menu* p = script_UIMenu.get()) p->Show();
}

void Menu_UI_Controller::Show_CarSelect() {
    if (Menu_UI_CarSelect* p = script_UICarSelect.get()) p->Show();
}

void Menu_UI_Controller::Hide_CarSelect() {
    // The play action keeps the menu panel from sliding in after this one has gone.
    if (Menu_UI_CarSelect* p = script_UICarSelect.get()) p->Hide(Menu_UI_General::ACTION_TYPE::play);
}

} // namespace game
