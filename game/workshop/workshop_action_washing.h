#pragma once
// The washing stage: the dirty car arrives, the child washes it with the
// wisp, the sprayer and the wheel brush, and Next sends it through the
// automatic wash; then it drives out to the painting level. Each part the
// child washes clean (the drawing plug-in says so) sparkles and dings and the
// car smiles; once the body and every wheel are clean, Next pulses.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/workshop/workshop_action_general.h"

namespace eng {
struct Sprite;
}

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
    std::shared_ptr<eng::Sprite> sparkleSprite; ///< the clean part's sparkles

    void Init() override;
    void SetToolMove(eng::Vec3 pos, const TouchList& touches) override;
    void CarHide() override;
    /// The drawing plug-in's report: the body (`wheel` -1) or wheel `wheel` is clean.
    void OnPartClean(int wheel);
    /// The body and every wheel have been reported clean.
    bool IsCarClean() const;
    /// Next once the car is clean; else the tool in hand dragged over its part; else the wisp's button.
    std::optional<HintGesture> Hint() const override;

private:
    void OnShake_StopComplete();
    void OnToolButton(ButtonGeneral& pressed);
    void ShowButtons(bool show);
    /// Where a part's sparkles go: its picture's centre, in front of the car.
    eng::Vec3 PartCentre(int wheel) const;

    bool bodyClean_ = false;
    std::vector<bool> wheelsClean_;
    bool leaving_ = false; ///< Next was pressed: the car goes through the automatic wash
};

} // namespace game
