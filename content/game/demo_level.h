#pragma once
// A demo level: its scenery is built by the template; its buttons slide in
// when the level starts and lead on through the level switch: "play" and
// "next" complete the level (to `nextLevel`), "back" and "exit" go back (to
// `prevLevel`; the menu's back is Exit, which first asks through the SDK's quit dialog and quits
// only on yes; on any other answer the menu stays as it was).
#include <vector>

#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {
class ButtonGeneral;
class ParalaxController;
} // namespace game

namespace content {

class DemoLevel : public game::GameMainClass {
public:
    enum class BUTTON_ACTION : int { complete = 0, back = 1 };
    struct ButtonEntry {
        eng::Ref<game::ButtonGeneral> button;
        BUTTON_ACTION action = BUTTON_ACTION::complete;
    };
    std::vector<ButtonEntry> list_Buttons;
    /// Backgrounds started with their speed when the level starts.
    struct ParalaxEntry {
        eng::Ref<game::ParalaxController> controller;
        float speed = 0;
    };
    std::vector<ParalaxEntry> list_Paralax;

    void Init() override;
    void OnBack() override;
    void OnSceneChangeDelay_Virtual() override;
    bool _isAskingToQuit() const { return m_isAskingToQuit; }

private:
    bool m_isAskingToQuit = false;
};

} // namespace content
