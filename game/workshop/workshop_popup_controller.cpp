/*
 * Opens and closes a choice board and passes the pressed choice to the selected car. Init wires
 * the callbacks and has to run before the first Show, since button presses and the end of the fade
 * arrive through them. Show takes the default-tag touch lock, and the completed fade-out started
 * by Hide gives it back. boardType remembers the open board, so Show and Hide act on the same
 * buttons.
 */
#include "game/workshop/workshop_popup_controller.h"

#include "game/audio/audio_controller.h"
#include "game/cars/car_face.h"
#include "game/cars/car_general.h"
#include "game/cars/car_paint.h"
#include "game/cars/cars_controller.h"
#include "game/input/touch_controller.h"
#include "game/workshop/workshop_popup_button.h"
#include "game/workshop/workshop_popup_fade.h"

namespace game {

namespace {
void LockDefault(bool flag) {
    if (TouchController* tc = TouchController::instance.get()) tc->LockWatchObject(TOUCH_OBJECT_TAG::def, flag);
}
} // namespace

void Workshop_PopUp_Controller::Init() {
    if (Workshop_PopUp_Fade* fade = script_Fade.get()) {
        fade->OnFade_ShowComplete = [] {};
        fade->OnFade_HideComplete = [] { LockDefault(false); };
    }
    if (ButtonGeneral* close = button_Close.get()) {
        close->OnButtonsGeneral_Click = [this](ButtonGeneral&) { Hide(); };
        close->Init();
    }
    for (auto& ref : list_Buttons) {
        Workshop_PopUp_Button* b = ref.get();
        if (!b) continue;
        // The handler is set only on entries of list_Buttons, which are all Workshop_PopUp_Button,
        // so the downcast holds.
        b->OnButtonsGeneral_Click = [this](ButtonGeneral& pressed) {
            OnButtons_Click(static_cast<Workshop_PopUp_Button&>(pressed));
        };
        b->Init();
    }
}

void Workshop_PopUp_Controller::Show(BOARD_TYPE board) {
    // Must be set before SetBoardShown, which picks the buttons by it.
    boardType = board;
    LockDefault(true);
    if (Workshop_PopUp_Fade* fade = script_Fade.get()) fade->FadeShow();
    if (ButtonGeneral* close = button_Close.get()) close->Show();
    SetBoardShown(true);
}

void Workshop_PopUp_Controller::Hide() {
    if (ButtonGeneral* close = button_Close.get()) close->Hide();
    // With no fade there is no completion callback to release the lock, so it is released here at
    // once.
    if (Workshop_PopUp_Fade* fade = script_Fade.get()) fade->FadeHide();
    else LockDefault(false);
    SetBoardShown(false);
    if (OnPopUp_HideStart) OnPopUp_HideStart();
}

void Workshop_PopUp_Controller::SetBoardShown(bool show) {
    for (auto& ref : list_Buttons) {
        Workshop_PopUp_Button* b = ref.get();
        if (!b || b->boardType != boardType) continue;
        if (show) b->Show();
        else b->Hide();
    }
}

void Workshop_PopUp_Controller::OnButtons_Click(Workshop_PopUp_Button& button) {
    Cars_Controller* cars = Cars_Controller::instance.get();
    if (Car_General* car = cars ? cars->GetCarSelected() : nullptr) {
        switch (button.boardType) {
        case BOARD_TYPE::whell:
            car->SetWhell(button.toolID);
            car->SetFace(1, Car_Face::FACE_TYPE::smile);
            if (AudioController* audio = AudioController::Instance(); audio && sound_WhellChange != SOUND_TYPE::NONE)
                audio->PlaySound(sound_WhellChange);
            break;
        case BOARD_TYPE::stickers: car->script_Paint->SetPaintStickID(button.toolID); break;
        case BOARD_TYPE::paint: car->script_Paint->SetPaintColorID(button.toolID); break;
        }
    }
    // The board closes after a press even when no car is selected and nothing was applied.
    Hide();
}

} // namespace game
