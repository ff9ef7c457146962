/*
 * Carries out the clicks of the menu panel and keeps the speaker picture equal to the stored music
 * switch. The dialogs, the quit question and that switch belong to the service layer, so its
 * pointer is tested before use. Rating and settings turn the touch controller off before they
 * open, and their callbacks turn it on again, so each path that turns it off needs a way back.
 */
#include "game/menu/menu_ui_menu.h"

#include "engine/core/node.h"
#include "game/audio/audio_controller.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/menu/button_sound.h"
#include "game/toolkit/button_general.h"
#include "sdk/core/zanu_center.h"

namespace game {

// Lets the settings callback, which captures nothing, find the panel when it runs.
eng::Ref<Menu_UI_Menu> Menu_UI_Menu::mc_this;

void Menu_UI_Menu::Init_Virtual() {
    mc_this = eng::Ref<Menu_UI_Menu>(this);
    ShowMusicState();
}

void Menu_UI_Menu::OnButtons_Click(ButtonGeneral& button) {
    // Buttons are matched by address. An empty reference gives null and matches no click, so a
    // removed Play button is harmless here.
    if (&button == button_Play.get()) Hide(ACTION_TYPE::select_car);
    else if (&button == button_Exit.get()) TryQuit();
    else if (&button == button_Site.get()) OpenSettings();
    else if (&button == button_Sound.get()) SwitchMusic();
    else if (&button == button_Rate.get()) OpenRateApp();
}

void Menu_UI_Menu::ShowMusicState() {
    ButtonSound* speaker = button_Sound.get();
    zanu::IZanuCenter* center = zanu::ZanuCenter::_this();
    if (speaker && center) speaker->ShowState(center->GetMusic());
}

void Menu_UI_Menu::SwitchMusic() {
    zanu::ZanuCenter* center = zanu::ZanuCenter::_thisCenter();
    if (!center) return;
    center->SetMusic(!center->GetMusic());
    // The playing music follows the stored switch at once (the tap sound has its own switch).
    if (AudioController* audio = AudioController::Instance()) {
        audio->UpdateChange();
        audio->SetPauseOff();
    }
    ShowMusicState();
}

void Menu_UI_Menu::OpenRateApp() {
    zanu::IZanuCenterExtra* extra = zanu::ZanuCenter::_thisExtra();
    if (!extra) return;
    // The dialog lies over the menu: its taps must not reach the game's buttons.
    TouchController* touch = TouchController::instance.get();
    // Turned off before the dialog is requested, so an answer that arrives during the call is not
    // undone afterwards.
    if (touch) touch->SetActive(false);
    const bool shown = extra->RateApp([](zanu::EButtonResponse) {
        if (TouchController* t = TouchController::instance.get()) t->SetActive(true);
    });
    // A dialog that was not shown brings no answer, so touch is turned on again here.
    if (!shown && touch) touch->SetActive(true);
}

void Menu_UI_Menu::RemovePlay() {
    ButtonGeneral* play = button_Play.get();
    if (!play) return;
    // Its slot stays (empty): the rate button is found by its place in the list.
    for (auto& button : list_Buttons)
        if (button.get() == play) button.reset();
    play->node().setActive(false);
    button_Play.reset();
}

// Static, so the menu level's back key can ask without a panel at hand.
void Menu_UI_Menu::TryQuit() {
    zanu::IZanuCenterExtra* extra = zanu::ZanuCenter::_thisExtra();
    if (!extra) {
        // Without the service layer there is no asking dialog: the game ends at once.
        if (LevelPrefabController::applicationQuit) LevelPrefabController::applicationQuit();
        return;
    }
    extra->AppQuitTry([](zanu::EButtonResponse answer) {
        // Any answer but yes leaves the game running.
        if (answer != zanu::EButtonResponse::_YES) return;
        if (zanu::IZanuCenter* center = zanu::ZanuCenter::_this()) center->AppQuit();
    });
}

void Menu_UI_Menu::OpenSettings() {
    zanu::IZanuCenter* center = zanu::ZanuCenter::_this();
    if (!center) return;
    // Comes after the test for the service layer, since without the settings screen nothing would
    // turn touch on again.
    if (TouchController* touch = TouchController::instance.get()) touch->SetActive(false);
    center->LoadScenaSetting(
        [](bool _isStatus) {
            AudioController* audio = AudioController::Instance();
            // A false status pauses the audio and leaves touch off. A true one turns touch on,
            // resumes the audio and reads the music switch again, as it may have changed in the
            // settings.
            if (!_isStatus) {
                if (audio) audio->SetPauseOn();
                return;
            }
            if (TouchController* touch = TouchController::instance.get()) touch->SetActive(true);
            if (audio) {
                audio->UpdateChange();
                audio->SetPauseOff();
            }
            if (Menu_UI_Menu* menu = mc_this.get()) menu->ShowMusicState();
        },
        [] {});
}

} // namespace game
