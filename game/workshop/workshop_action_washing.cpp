/*
 * Runs the washing stage: the tool buttons appear when the car's shake stops, and each press swaps
 * the visible tool together with the drawing tool used on the car's paint. CarHide does not move
 * the car itself but brings in the automatic wash. The wash's events then switch the paint to
 * auto-washing mode, pass on the progress and, once the wash has hidden, drive the car out. That
 * departure completes the stage through the handler set in CarShow.
 */
#include "game/workshop/workshop_action_washing.h"

#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_controller.h"
#include "game/draw/c_draw.h"
#include "game/toolkit/button_general.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_bg_bush.h"
#include "game/workshop/workshop_stage_buttons.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_sprayer.h"

namespace game {

void Workshop_Action_Washing::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    Car_General* car = cars ? cars->GetCarSelected() : nullptr;
    carGeneral = eng::Ref<Car_General>(car);
    if (car) {
        // The paint is prepared before the tools are initialised with this car and before the wash
        // events can reach it.
        car->InitPaint();
        eng::Ref<Workshop_Action_Washing> self(this);
        car->script_Move->script_Shake->OnShake_StopComplete = [self] {
            if (self) self->OnShake_StopComplete();
        };
    }
    for (const auto* ref : {&button_Wisp, &button_Sprayer, &button_Brush}) {
        ButtonGeneral* b = ref->get();
        if (!b) continue;
        b->OnButtonsGeneral_Click = [this](ButtonGeneral& pressed) { OnToolButton(pressed); };
        b->Init();
    }
    // The casts give the list one element type, since the sprayer and the automatic wash are held
    // by their own classes.
    for (Workshop_Tool_General* tool : {script_Wisp.get(), script_Brush.get(),
                                        static_cast<Workshop_Tool_General*>(script_Sprayer.get()),
                                        static_cast<Workshop_Tool_General*>(script_AutoWashing.get())})
        if (tool) tool->Init(car);
    if (Workshop_Tool_AutoWashing* wash = script_AutoWashing.get()) {
        eng::Ref<Workshop_Action_Washing> self(this);
        // The draw mode changes only when the wash has fully appeared, so the car keeps its
        // previous mode during the entrance.
        wash->OnAutoWashingAnimation_ShowComplete = [self] {
            if (self && self->carGeneral) self->carGeneral->script_Paint->SetDrawMode(C_Draw::DRAW_MODE::AUTO_WASHING_MODE);
        };
        wash->OnAutoWashing_Processing = [self](float t) {
            if (self && self->carGeneral) self->carGeneral->script_Paint->Autowash_Wash(t);
        };
        // The car leaves only after the wash has hidden; the bush is set to its final state at the
        // same moment, even if there is no car.
        wash->OnAutoWashingAnimation_HideComplete = [self] {
            if (!self) return;
            if (Car_General* c = self->carGeneral.get()) c->script_Move->Hide(1, 1, 0);
            if (Workshop_BgBush* bush = self->_bgBush.get()) bush->SetComplete();
        };
    }
    if (Workshop_BgBush* bush = _bgBush.get()) bush->Init();
}

void Workshop_Action_Washing::OnShake_StopComplete() {
    ShowButtons(true);
    if (Car_General* car = carGeneral.get()) car->UpdateBodyPosition();
}

void Workshop_Action_Washing::ShowButtons(bool show) {
    // Next shares the tool buttons' visibility here, so the car can be sent on without using any
    // tool. In the painting stage Next appears later, after the drying.
    workshop_buttons::SetShown({&button_Wisp, &button_Sprayer, &button_Brush, &button_Next}, show);
}

void Workshop_Action_Washing::SetToolMove(eng::Vec3 pos, const TouchList& touches) {
    // The automatic wash is left out because it works from its own progress events and not from
    // the touch position.
    for (Workshop_Tool_General* tool :
         {script_Brush.get(), script_Wisp.get(), static_cast<Workshop_Tool_General*>(script_Sprayer.get())})
        if (tool) tool->SetToolMove(pos, touches);
}

// Hand tools, buttons and marks are cleared before the wash is shown, so nothing from the manual
// washing remains on screen with it.
void Workshop_Action_Washing::CarHide() {
    for (Workshop_Tool_General* tool :
         {script_Wisp.get(), script_Brush.get(), static_cast<Workshop_Tool_General*>(script_Sprayer.get())})
        if (tool) tool->Hide();
    ShowButtons(false);
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(nullptr);
    if (Workshop_Tool_AutoWashing* wash = script_AutoWashing.get()) wash->Show();
}

void Workshop_Action_Washing::OnToolButton(ButtonGeneral& pressed) {
    struct Choice {
        ButtonGeneral* button;
        Workshop_Tool_General* tool;
        C_Draw::TOOL_TYPE drawTool;
    };
    // Ties each button to its tool and drawing mode. Pressing button_Brush, for example, hides the
    // wisp and the sprayer, shows script_Brush and selects WASHING_BRUSH_TOOL.
    const Choice choices[] = {
        {button_Wisp.get(), script_Wisp.get(), C_Draw::TOOL_TYPE::WASHING_WISP_TOOL},
        {button_Sprayer.get(), script_Sprayer.get(), C_Draw::TOOL_TYPE::WASHING_SPRAYER_TOOL},
        {button_Brush.get(), script_Brush.get(), C_Draw::TOOL_TYPE::WASHING_BRUSH_TOOL},
    };
    workshop_buttons::SetIdle({&button_Wisp, &button_Sprayer, &button_Brush}, &pressed);
    // Hiding is a separate first pass, so the previous tool is put away before the new one is
    // shown, whatever their order in the table.
    for (const Choice& c : choices) {
        if (!c.tool || c.button == &pressed) continue;
        c.tool->Hide();
    }
    for (const Choice& c : choices) {
        // An unassigned button is null and cannot equal the pressed one, so its row is skipped
        // here. A missing tool still lets the drawing mode change.
        if (c.button != &pressed) continue;
        if (c.tool) c.tool->Show();
        if (Car_General* car = carGeneral.get()) car->script_Paint->SetTool(c.drawTool);
    }
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(&pressed);
}

} // namespace game
