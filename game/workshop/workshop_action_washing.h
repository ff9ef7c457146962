#pragma once
// The washing stage: the dirty car arrives, the child washes it with the
// wisp, the sprayer and the wheel brush, and Next sends it through the
// automatic wash; then it drives out to the painting level.
#include "engine/core/ref.h"
#include "game/workshop/workshop_action_general.h"

namespace game {

class ButtonGeneral;
class Workshop_Action_Buttons;
class Workshop_BgBush;
class Workshop_Tool_General;
class Workshop_Tool_Sprayer;
class Workshop_Tool_AutoWashing;

class Workshop_Action_Washing : public Workshop_Action_General {
public:
    eng::Ref<ButtonGeneral> button_Wisp, button_Sprayer, button_Brush;
    eng::Ref<Workshop_Action_Buttons> _buttons;
    eng::Ref<Workshop_Tool_General> script_Wisp, script_Brush;
    eng::Ref<Workshop_Tool_Sprayer> script_Sprayer;
    eng::Ref<Workshop_Tool_AutoWashing> script_AutoWashing;
    eng::Ref<Workshop_BgBush> _bgBush;
    /// The level's Next button (shown with the tool buttons).
    eng::Ref<ButtonGeneral> button_Next;

    void Init() override;
    void SetToolMove(eng::Vec3 pos, const TouchList& touches) override;
    void CarHide() override;

private:
    void OnShake_StopComplete();
    void OnToolButton(ButtonGeneral& pressed);
    void ShowButtons(bool show);
};

} // namespace game
