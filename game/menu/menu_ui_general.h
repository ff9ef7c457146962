#pragma once
// A panel of menu buttons that slide in and out together; it reports when all
// of them have finished, with the action that is to follow.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ButtonGeneral;

class Menu_UI_General : public eng::Component {
public:
    enum class ACTION_TYPE : int { menu = 0, select_car = 1, play = 2 };
    using Callback = std::function<void(ACTION_TYPE)>;

    Callback OnUI_ShowComplete, OnUI_HideComplete;
    /// The panel's buttons; empty entries are skipped.
    std::vector<eng::Ref<ButtonGeneral>> list_Buttons;
    ACTION_TYPE nextActionType = ACTION_TYPE::menu;

    void Init();
    void Show();
    void Hide(ACTION_TYPE nextAction);
    /// Slides out the rate button (the fourth entry of list_Buttons).
    void HideButRateApp();

    virtual void OnButtons_Click(ButtonGeneral&) {}
    virtual void OnHide_Complete() {}
    virtual void OnShow_Complete() {}
    virtual void Hide_Virtual(ACTION_TYPE) {}
    virtual void Show_Virtual() {}
    virtual void Init_Virtual() {}

private:
    void OnButtonShow_Complete(ButtonGeneral& button);
    void OnButtonHide_Complete(ButtonGeneral& button);
};

} // namespace game
