/*
 * Starts the music, parallax layers and buttons of a level and decides what a tap leads to. Init
 * gives each button a handler that completes the level or calls OnBack, which goes on to the base
 * class or asks the player first. m_isAskingToQuit links the two: while it is set, taps are
 * dropped and no second dialog opens.
 */
#include "content/game/demo_level.h"

#include "game/parallax/paralax_controller.h"

#include "game/audio/audio_controller.h"
#include "game/toolkit/button_general.h"
#include "sdk/core/zanu_center.h"

namespace content {

void DemoLevel::Init() {
    // The tune plays across levels; a level start only starts it when it is not playing.
    if (game::AudioController* audio = game::AudioController::Instance())
        audio->PlayMusicOnce(game::MUSIC_TYPE::MUSIC_BACK);
    for (const ParalaxEntry& p : list_Paralax)
        if (game::ParalaxController* c = p.controller.get()) {
            c->Init();
            c->SetSpeed(p.speed, 0, eng::Ease::Linear);
        }
    // The handlers test this Ref before use, so a tap that arrives after the level is gone does
    // nothing.
    eng::Ref<DemoLevel> self(this);
    for (const ButtonEntry& entry : list_Buttons) {
        game::ButtonGeneral* button = entry.button.get();
        if (!button) continue;
        const BUTTON_ACTION action = entry.action;
        button->OnButtonsGeneral_Click = [self, action](game::ButtonGeneral&) {
            if (!self || self->m_isAskingToQuit) return; // taps on the quit dialog stay there
            if (action == BUTTON_ACTION::back) self->OnBack();
            else if (self->levelToLoad == game::LEVEL_TYPE::None) self->OnLevelComplete();
        };
        button->Init();
        button->Show();
    }
}

void DemoLevel::OnBack() {
    zanu::IZanuCenterExtra* sdk = zanu::ZanuCenter::_thisExtra();
    // The question is put only when back leads to Exit, an SDK is present and no level switch is
    // pending.
    if (prevLevel != game::LEVEL_TYPE::Exit || !sdk || levelToLoad != game::LEVEL_TYPE::None) {
        GameMainClass::OnBack();
        return;
    }
    if (m_isAskingToQuit) return;
    // Set before the call: an answer given at once would otherwise clear the flag first and leave
    // it stuck on true.
    m_isAskingToQuit = true;
    eng::Ref<DemoLevel> self(this);
    sdk->AppQuitTry([self](zanu::EButtonResponse answer) {
        DemoLevel* level = self.get();
        if (!level) return;
        level->m_isAskingToQuit = false;
        // Calls the base directly, since this class's OnBack would ask again.
        if (answer == zanu::EButtonResponse::_YES) level->GameMainClass::OnBack();
    });
}

void DemoLevel::OnSceneChangeDelay_Virtual() {
    // The buttons leave while the view fades to covered.
    for (const ButtonEntry& entry : list_Buttons)
        if (game::ButtonGeneral* button = entry.button.get()) button->Hide();
}

} // namespace content
