/*
 * Connects the buttons in the list to the panel, starts them moving together and waits for the
 * last to finish. Each button's completion callback rescans the whole list, so the panel reports
 * when no button is left in another state. Init has to run before Show or Hide, because it
 * installs those callbacks.
 */
#include "game/menu/menu_ui_general.h"

#include "game/toolkit/button_general.h"

namespace game {

void Menu_UI_General::Init() {
    for (auto& ref : list_Buttons) {
        ButtonGeneral* button = ref.get();
        if (!button) continue;
        button->OnButtonsGeneral_Click = [this](ButtonGeneral& b) { OnButtons_Click(b); };
        button->OnButtonsGeneral_ShowComplete = [this](ButtonGeneral& b) { OnButtonShow_Complete(b); };
        button->OnButtonsGeneral_HideComplete = [this](ButtonGeneral& b) { OnButtonHide_Complete(b); };
        button->Init();
    }
    Init_Virtual();
}

void Menu_UI_General::Show() {
    Show_Virtual();
    for (auto& ref : list_Buttons)
        if (ButtonGeneral* button = ref.get()) button->Show();
}

void Menu_UI_General::Hide(ACTION_TYPE nextAction) {
    Hide_Virtual(nextAction);
    // Stored before the buttons start, so the completion callback already carries this action if a
    // button finishes at once.
    nextActionType = nextAction;
    for (auto& ref : list_Buttons)
        if (ButtonGeneral* button = ref.get()) button->Hide();
}

void Menu_UI_General::HideButRateApp() {
    if (list_Buttons.size() > 3)
        if (ButtonGeneral* rate = list_Buttons[3].get()) rate->Hide();
}

void Menu_UI_General::OnButtonShow_Complete(ButtonGeneral&) {
    // With four buttons and one still moving, three of these calls return here and the last one
    // reports.
    for (auto& ref : list_Buttons)
        if (ButtonGeneral* button = ref.get(); button && button->ButtonState() != OBJECT_STATE::show) return;
    OnShow_Complete();
    if (OnUI_ShowComplete) OnUI_ShowComplete(nextActionType);
}

void Menu_UI_General::OnButtonHide_Complete(ButtonGeneral&) {
    for (auto& ref : list_Buttons)
        if (ButtonGeneral* button = ref.get(); button && button->ButtonState() != OBJECT_STATE::hide) return;
    OnHide_Complete();
    if (OnUI_HideComplete) OnUI_HideComplete(nextActionType);
}

} // namespace game
