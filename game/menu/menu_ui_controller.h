#pragma once
// Switches the menu between its two panels: when one has slid out, the other
// slides in, by the action the hidden panel carried.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu/menu_ui_general.h"

namespace game {

class Menu_UI_Menu;
class Menu_UI_CarSelect;

class Menu_UI_Controller : public eng::Component {
public:
    eng::Ref<Menu_UI_Menu> script_UIMenu;
    eng::Ref<Menu_UI_CarSelect> script_UICarSelect;

    void Init();
    void OnUI_HideComplete(Menu_UI_General::ACTION_TYPE nextActionType);
    void Show_Menu();
    void Show_CarSelect();
    void Hide_CarSelect();
};

} // namespace game
