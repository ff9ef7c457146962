/*
 * Runs the washing stage and records which parts of the car are clean. Once the car stops shaking,
 * the buttons appear; a tool button puts one tool in hand, and touch positions are passed on to
 * the tools. The drawing platform reports finished parts to OnPartClean, whose flags steer the
 * hint and Next's pulse but do not hold Next back. CarHide sets leaving_ and starts the automatic
 * wash, and the wash's own callbacks then switch the draw mode, clean the car and finally send it
 * out.
 */
#include "game/workshop/workshop_action_washing.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_controller.h"
#include "game/draw/draw_platform.h"
#include "game/toolkit/particle_burst.h"
#include "game/toolkit/pulse_scale.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_controller.h"
#include "game/draw/c_draw.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/object_animation.h"
#include "game/workshop/workshop_tool_general.h"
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
        // The paint is set up before the tools are given the car and before the wheel list is read
        // below.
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
    for (Workshop_Tool_General* tool : {script_Wisp.get(), script_Brush.get(),
                                        static_cast<Workshop_Tool_General*>(script_Sprayer.get()),
                                        static_cast<Workshop_Tool_General*>(script_AutoWashing.get())})
        if (tool) tool->Init(car);
    if (Workshop_Tool_AutoWashing* wash = script_AutoWashing.get()) {
        eng::Ref<Workshop_Action_Washing> self(this);
        // The draw mode changes only when the wash is fully in place, not as soon as Next is
        // pressed.
        wash->OnAutoWashingAnimation_ShowComplete = [self] {
            if (self && self->carGeneral) self->carGeneral->script_Paint->SetDrawMode(C_Draw::DRAW_MODE::AUTO_WASHING_MODE);
        };
        wash->OnAutoWashing_Processing = [self](float t) {
            if (self && self->carGeneral) self->carGeneral->script_Paint->Autowash_Wash(t);
        };
        // The car drives out only after the wash has gone, and the bush is told at the same
        // moment.
        wash->OnAutoWashingAnimation_HideComplete = [self] {
            if (!self) return;
            if (Car_General* c = self->carGeneral.get()) c->script_Move->Hide(1, 1, 0);
            if (Workshop_BgBush* bush = self->_bgBush.get()) bush->SetComplete();
        };
    }
    if (Workshop_BgBush* bush = _bgBush.get()) bush->Init();
    const C_Draw* draw = car && car->script_Paint ? car->script_Paint->script_Draw.get() : nullptr;
    // One flag per wheel in the drawing's own order, so a reported index, its flag and its picture
    // in PartCentre belong together. Without a drawing the list is empty and the body alone
    // decides whether the car is clean.
    wheelsClean_.assign(draw ? draw->list_WhellsInfo.size() : 0, false);
    eng::Ref<Workshop_Action_Washing> self(this);
    // Registered after the flags are sized, since OnPartClean drops a wheel index beyond the list.
    // The platform keeps the listener outside this stage, hence the Ref test.
    DrawPlatform::getInstanse()->SetPartCleanListener([self](int wheel) {
        if (self) self->OnPartClean(wheel);
    });
}

bool Workshop_Action_Washing::IsCarClean() const {
    if (!bodyClean_) return false;
    for (bool clean : wheelsClean_)
        if (!clean) return false;
    return true;
}

// A negative index means the body. With no car the result is the origin; with no picture, or an
// index past the last wheel, it is a point near the car: a car at (1, -1, 0) gives (1, -0.7,
// -0.5).
eng::Vec3 Workshop_Action_Washing::PartCentre(int wheel) const {
    const Car_General* car = carGeneral.get();
    const C_Draw* draw = car && car->script_Paint ? car->script_Paint->script_Draw.get() : nullptr;
    if (!car) return {};
    const eng::SpriteRenderer* picture = nullptr;
    if (draw && wheel < 0) picture = draw->ms_picture.get();
    else if (draw && wheel < static_cast<int>(draw->list_WhellsInfo.size()))
        picture = draw->list_WhellsInfo[static_cast<std::size_t>(wheel)].dirtySR.get();
    const eng::Vec3 carAt = car->node().position();
    if (!picture) return {carAt.x, carAt.y + 0.3f, carAt.z - 0.5f};
    // The centre of the bounds is used, not the node's position, so a picture whose pivot lies off
    // its middle still gives its visible centre.
    const eng::Vec2 c = picture->worldBounds().center();
    return {c.x, c.y, picture->node().position().z - 0.5f};
}

std::optional<HintGesture> Workshop_Action_Washing::Hint() const {
    const Car_General* car = carGeneral.get();
    const ButtonGeneral* next = button_Next.get();
    if (leaving_ || !car || car->script_Move->IsMove() || !next || next->ButtonState() != OBJECT_STATE::show)
        return std::nullopt;
    // Tested before the tools, so a clean car points to Next even with a tool still in hand.
    if (IsCarClean()) return HintGesture{{}, Hint_Hand::FromUi(next->node()), false};
    for (const Workshop_Tool_General* tool : {static_cast<const Workshop_Tool_General*>(script_Wisp.get()),
                                              static_cast<const Workshop_Tool_General*>(script_Sprayer.get()),
                                              static_cast<const Workshop_Tool_General*>(script_Brush.get())}) {
        const ObjectAnimation* slide = tool ? tool->script_ObjectAnimation.get() : nullptr;
        // The slide's state tells which tool is in hand. OnToolButton hides the others, so the
        // first one shown is taken.
        if (!slide || slide->ObjectState() != OBJECT_STATE::show) continue;
        // The brush washes wheels: over the first one still dirty; the others over the body.
        int part = -1;
        // Flags {true, false, false} give part 1. If every wheel is clean, part stays -1 and the
        // hand goes to the body, which must be the dirty part, as a clean car has returned above.
        if (tool == script_Brush.get())
            for (std::size_t i = 0; i < wheelsClean_.size() && part < 0; ++i)
                if (!wheelsClean_[i]) part = static_cast<int>(i);
        return HintGesture{tool->node().position(), PartCentre(part), true};
    }
    if (const ButtonGeneral* wisp = button_Wisp.get()) return HintGesture{{}, Hint_Hand::FromUi(wisp->node()), false};
    return std::nullopt;
}

void Workshop_Action_Washing::OnPartClean(int wheel) {
    if (leaving_) return; // the automatic wash cleans what is left; the car is on its way out
    if (wheel < 0) {
        if (bodyClean_) return;
        bodyClean_ = true;
    } else {
        // The range test must come first, as it guards the lookup after it: with four wheels,
        // index 4 is dropped. A part reported again also ends here, so each part sparkles and
        // dings once.
        if (wheel >= static_cast<int>(wheelsClean_.size()) || wheelsClean_[static_cast<std::size_t>(wheel)]) return;
        wheelsClean_[static_cast<std::size_t>(wheel)] = true;
    }
    eng::Log::info("Workshop: clean: ", wheel < 0 ? std::string("body") : "wheel " + std::to_string(wheel), " at frame ",
                   node().world().time().frameCount);
    ParticleBurstStyle sparkles;
    sparkles.count = wheel < 0 ? 20 : 10;
    sparkles.size = wheel < 0 ? 0.2f : 0.15f;
    sparkles.speed = wheel < 0 ? 1.0f : 0.6f;
    sparkles.lifetime = 1.0f;
    ParticleBurst(node(), PartCentre(wheel), sparkleSprite, sparkles);
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SOUND_TYPE::clean_ding);
    if (Car_General* car = carGeneral.get()) car->SetFace(0, Car_Face::FACE_TYPE::happy);
    // Repeated reports have returned already, so this holds only for the one that completes the
    // car: with a body and four wheels, the fifth.
    if (IsCarClean())
        if (ButtonGeneral* next = button_Next.get())
            if (Pulse_Scale* pulse = next->node().get<Pulse_Scale>()) pulse->Play();
}

void Workshop_Action_Washing::OnShake_StopComplete() {
    ShowButtons(true);
    if (Car_General* car = carGeneral.get()) car->UpdateBodyPosition();
}

// Next comes and goes with the tool buttons, so the child may send the car on before it is clean.
void Workshop_Action_Washing::ShowButtons(bool show) {
    workshop_buttons::SetShown({&button_Wisp, &button_Sprayer, &button_Brush, &button_Next}, show);
}

void Workshop_Action_Washing::SetToolMove(eng::Vec3 pos, const TouchList& touches) {
    for (Workshop_Tool_General* tool :
         {script_Brush.get(), script_Wisp.get(), static_cast<Workshop_Tool_General*>(script_Sprayer.get())})
        if (tool) tool->SetToolMove(pos, touches);
}

void Workshop_Action_Washing::CarHide() {
    // Set before the wash starts, so that parts it cleans are not celebrated as the child's work
    // and the hint stays away.
    leaving_ = true;
    if (ButtonGeneral* next = button_Next.get())
        if (Pulse_Scale* pulse = next->node().get<Pulse_Scale>()) pulse->Stop();
    for (Workshop_Tool_General* tool :
         {script_Wisp.get(), script_Brush.get(), static_cast<Workshop_Tool_General*>(script_Sprayer.get())})
        if (tool) tool->Hide();
    ShowButtons(false);
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(nullptr);
    // The car is not moved here; it leaves from the wash's hide callback set in Init.
    if (Workshop_Tool_AutoWashing* wash = script_AutoWashing.get()) wash->Show();
}

void Workshop_Action_Washing::OnToolButton(ButtonGeneral& pressed) {
    struct Choice {
        ButtonGeneral* button;
        Workshop_Tool_General* tool;
        C_Draw::TOOL_TYPE drawTool;
    };
    const Choice choices[] = {
        {button_Wisp.get(), script_Wisp.get(), C_Draw::TOOL_TYPE::WASHING_WISP_TOOL},
        {button_Sprayer.get(), script_Sprayer.get(), C_Draw::TOOL_TYPE::WASHING_SPRAYER_TOOL},
        {button_Brush.get(), script_Brush.get(), C_Draw::TOOL_TYPE::WASHING_BRUSH_TOOL},
    };
    workshop_buttons::SetIdle({&button_Wisp, &button_Sprayer, &button_Brush}, &pressed);
    // Two passes, so the other tools are told to hide before the chosen one is shown, wherever it
    // stands in the table. In a single pass, pressing the wisp's button would show the wisp before
    // the brush was hidden.
    for (const Choice& c : choices) {
        if (!c.tool || c.button == &pressed) continue;
        c.tool->Hide();
    }
    for (const Choice& c : choices) {
        if (c.button != &pressed) continue;
        if (c.tool) c.tool->Show();
        // The drawing's tool is set even when the button has no tool component.
        if (Car_General* car = carGeneral.get()) car->script_Paint->SetTool(c.drawTool);
    }
    if (Workshop_Action_Buttons* marks = _buttons.get()) marks->OnTouch_Down(&pressed);
}

} // namespace game
