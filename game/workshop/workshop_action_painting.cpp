/*
 * Runs the painting stage as a chain of callbacks that Init connects. The end of the car's shake
 * brings in the dryer, the dryer's progress dries the paint, and the end of its hide animation
 * switches to painting mode and shows the buttons. From then on a tool button picks a tool and
 * opens a board in place of the tool buttons, which return when the board starts to hide. Touch
 * positions go to the brush and the sticker, and CarHide puts everything away and drives the car
 * out.
 */
#include "game/workshop/workshop_action_painting.h"

#include "engine/core/node.h"

#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_controller.h"
#include "game/draw/c_draw.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/object_animation.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_cheer.h"
#include "game/workshop/workshop_popup_controller.h"
#include "game/workshop/workshop_stage_buttons.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_paint_brush.h"

namespace game {

// The conversion to the base pointer needs the complete brush type, which the header only
// forward-declares. The result can share a braced list with the sticker tool.
Workshop_Tool_General* Workshop_Action_Painting::Brush() const { return script_PaintBrush.get(); }

std::optional<HintGesture> Workshop_Action_Painting::Hint() const {
    const Car_General* car = carGeneral.get();
    const ButtonGeneral* next = button_Next.get();
    const ButtonGeneral* brushButton = button_PaintBrush.get();
    // The buttons stand in for a stage flag: Next stays hidden until the car is dry, and the brush
    // button is hidden while a board is open.
    if (!car || car->script_Move->IsMove() || !next || next->ButtonState() != OBJECT_STATE::show || !brushButton ||
        brushButton->ButtonState() != OBJECT_STATE::show)
        return std::nullopt; // the car is moving or a board is up
    const Workshop_Tool_General* brush = Brush();
    const ObjectAnimation* slide = brush ? brush->script_ObjectAnimation.get() : nullptr;
    if (slide && slide->ObjectState() == OBJECT_STATE::show) {
        const eng::Vec3 at = car->node().position();
        return HintGesture{brush->node().position(), {at.x, at.y + 0.35f, at.z}, true};
    }
    return HintGesture{{}, Hint_Hand::FromUi(brushButton->node()), false};
}

void Workshop_Action_Painting::Init() {
    Cars_Controller* cars = Cars_Controller::instance.get();
    Car_General* car = cars ? cars->GetCarSelected() : nullptr;
    carGeneral = eng::Ref<Car_General>(car);
    // Callbacks stored on the car, the dryer and the popup test this Ref first, so a call that
    // comes after the stage is gone does nothing.
    eng::Ref<Workshop_Action_Painting> self(this);
    if (car)
        car->script_Move->script_Shake->OnShake_StopComplete = [self] {
            if (self) self->OnShake_StopComplete();
        };
    for (const auto* ref : {&button_PaintBrush, &button_PaintStick, &button_Whell}) {
        ButtonGeneral* b = ref->get();
        if (!b) continue;
        b->OnButtonsGeneral_Click = [this](ButtonGeneral& pressed) { OnToolButton(pressed); };
        b->Init();
    }
    // The cast gives every entry the same pointer type, without which the braced list has no
    // element type to deduce.
    for (Workshop_Tool_General* tool : {Brush(), script_Sticker.get(),
                                        static_cast<Workshop_Tool_General*>(script_AutoDrayer.get())})
        if (tool) tool->Init(car);
    if (Workshop_Tool_AutoWashing* dryer = script_AutoDrayer.get()) {
        dryer->OnAutoWashing_Processing = [self](float t) {
            if (self && self->carGeneral) self->carGeneral->script_Paint->Autowash_Dry(t);
        };
        dryer->OnAutoWashingAnimation_HideComplete = [self] {
            if (self) self->OnAutoDrayerAnimation_HideComplete();
        };
    }
    if (Workshop_PopUp_Controller* popup = script_PopUpController.get()) {
        popup->Init();
        popup->OnPopUp_HideStart = [self] {
            if (self) self->OnPopUp_HideStart();
        };
    }
}

// The body position is refreshed before the dryer appears. The buttons are not shown here; they
// wait for the dryer's hide callback.
void Workshop_Action_Painting::OnShake_StopComplete() {
    if (Car_General* car = carGeneral.get()) car->UpdateBodyPosition();
    if (Workshop_Tool_AutoWashing* dryer = script_AutoDrayer.get()) dryer->Show();
}

void Workshop_Action_Painting::OnAutoDrayerAnimation_HideComplete() {
    workshop_buttons::SetShown({&button_PaintBrush, &button_PaintStick, &button_Whell}, true);
    if (Car_General* car = carGeneral.get()) {
        Car_Paint* paint = car->script_Paint.get();
        // Colour 0 and stick 0 are set at once, so both choices have a value before a board has
        // been used.
        paint->SetDrawMode(C_Draw::DRAW_MODE::PAINTING_MODE);
        paint->SetPaintColorID(0);
        paint->SetPaintStickID(0);
    }
    workshop_buttons::SetShown({&button_Next}, true);
}

void Workshop_Action_Painting::OnPopUp_HideStart() {
    workshop_buttons::SetShown({&button_PaintBrush, &button_PaintStick, &button_Whell}, true);
    // The callback does not say which board closed, so both tools are updated.
    for (Workshop_Tool_General* tool : {Brush(), script_Sticker.get()})
        if (tool) tool->ToolUpdate();
}

// Both tools get the position; which one is in hand is not tested here.
void Workshop_Action_Painting::SetToolMove(eng::Vec3 pos, const TouchList& touches) {
    for (Workshop_Tool_General* tool : {Brush(), script_Sticker.get()})
        if (tool) tool->SetToolMove(pos, touches);
}

void Workshop_Action_Painting::CarHide() {
    for (Workshop_Tool_General* tool : {Brush(), script_Sticker.get()})
        if (tool) tool->Hide();
    workshop_buttons::SetShown({&button_PaintBrush, &button_PaintStick, &button_Whell, &button_Next}, false);
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(nullptr);
    if (Car_General* car = carGeneral.get()) {
        if (Workshop_Cheer* cheer = script_Cheer.get()) {
            // Taken before the car starts to drive: a car at (2, -1, 0) gives a cheer at (2,
            // -0.65, -1).
            const eng::Vec3 at = car->node().position();
            cheer->Play({at.x, at.y + 0.35f, at.z - 1});
        }
        car->script_Move->Hide(1, 1, 0);
    }
}

// Next is left as it is while a board is up; OnPopUp_HideStart brings the other three buttons
// back.
void Workshop_Action_Painting::ShowPopUp(BOARD_TYPE board) {
    workshop_buttons::SetShown({&button_PaintBrush, &button_PaintStick, &button_Whell}, false);
    if (Workshop_PopUp_Controller* popup = script_PopUpController.get()) popup->Show(board);
}

void Workshop_Action_Painting::OnToolButton(ButtonGeneral& pressed) {
    Car_Paint* paint = carGeneral ? carGeneral->script_Paint.get() : nullptr;
    if (&pressed == button_PaintBrush.get()) {
        workshop_buttons::SetIdle({&button_PaintBrush, &button_PaintStick}, &pressed);
        if (Workshop_Tool_General* brush = Brush()) {
            brush->ToolUpdate();
            brush->Show();
        }
        if (Workshop_Tool_General* sticker = script_Sticker.get()) sticker->Hide();
        if (paint) paint->SetTool(C_Draw::TOOL_TYPE::PAINTING_BRUSH_TOOL);
        ShowPopUp(BOARD_TYPE::paint);
    } else if (&pressed == button_PaintStick.get()) {
        workshop_buttons::SetIdle({&button_PaintBrush, &button_PaintStick}, &pressed);
        if (Workshop_Tool_General* sticker = script_Sticker.get()) sticker->Show();
        if (Workshop_Tool_General* brush = Brush()) brush->Hide();
        if (paint) paint->SetTool(C_Draw::TOOL_TYPE::PAINTING_STICKER_TOOL);
        ShowPopUp(BOARD_TYPE::stickers);
    } else if (&pressed == button_Whell.get()) {
        // The wheel board works without a tool in hand: both tools go away, and the paint keeps
        // the tool type it was last given.
        for (Workshop_Tool_General* tool : {Brush(), script_Sticker.get()})
            if (tool) tool->Hide();
        ShowPopUp(BOARD_TYPE::whell);
    } else {
        // A button that is none of the three leaves the marks untouched.
        return;
    }
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(&pressed);
}

} // namespace game
