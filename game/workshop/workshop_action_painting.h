#pragma once
// The painting stage: the clean car arrives and is dried; then the child
// paints it, puts stickers on it and changes its wheel disks from the
// boards; Next sends it out with a cheer.
#include "engine/core/ref.h"
#include "game/workshop/workshop_action_general.h"
#include "game/workshop/workshop_board_type.h"

namespace game {

class ButtonGeneral;
class Workshop_Action_Buttons;
class Workshop_PopUp_Controller;
class Workshop_Tool_General;
class Workshop_Tool_PaintBrush;
class Workshop_Tool_AutoWashing;
class Workshop_Cheer;

class Workshop_Action_Painting : public Workshop_Action_General {
public:
    eng::Ref<ButtonGeneral> button_PaintBrush, button_PaintStick, button_Whell;
    eng::Ref<Workshop_Action_Buttons> _buttons;
    eng::Ref<Workshop_Tool_PaintBrush> script_PaintBrush;
    eng::Ref<Workshop_Tool_General> script_Sticker;
    eng::Ref<Workshop_Tool_AutoWashing> script_AutoDrayer;
    eng::Ref<Workshop_PopUp_Controller> script_PopUpController;
    /// The level's Next button (shown once the car is dry).
    eng::Ref<ButtonGeneral> button_Next;
    /// Cheers the painted car off (optional).
    eng::Ref<Workshop_Cheer> script_Cheer;

    void Init() override;
    void SetToolMove(eng::Vec3 pos, const TouchList& touches) override;
    void CarHide() override;
    /// The brush in hand dragged over the body; else the brush's button.
    std::optional<HintGesture> Hint() const override;

private:
    void OnShake_StopComplete();
    void OnAutoDrayerAnimation_HideComplete();
    void OnPopUp_HideStart();
    void OnToolButton(ButtonGeneral& pressed);
    void ShowPopUp(BOARD_TYPE board);
    void ShowButtons(bool show);
    Workshop_Tool_General* Brush() const;
};

} // namespace game
