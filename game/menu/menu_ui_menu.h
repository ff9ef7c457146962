#pragma once
// The menu panel of a cold start: play, exit, rate, settings (site) and sound. The speaker
// switches the music through the SDK's stored switch (the settings panel's too) and shows it; the
// star opens the SDK's rate dialog.
#include "engine/core/ref.h"
#include "game/menu/menu_ui_general.h"

namespace game {

class ButtonSound;

class Menu_UI_Menu : public Menu_UI_General {
public:
    static eng::Ref<Menu_UI_Menu> mc_this;

    eng::Ref<ButtonGeneral> button_Play, button_Exit, button_Rate, button_Site;
    eng::Ref<ButtonSound> button_Sound;

    void OnButtons_Click(ButtonGeneral& button) override;
    void Init_Virtual() override;
    /// Leaves Play out of the panel (a catalogue without cars has nothing to play with).
    void RemovePlay();
    /// The SDK's quit dialog; its yes quits the game.
    static void TryQuit();
    /// The speaker shows the stored music switch.
    void ShowMusicState();

private:
    void OpenSettings();
    void SwitchMusic();
    void OpenRateApp();
};

} // namespace game
