#pragma once
// Shows one choice board over a dimmed screen. While a board is open (until
// its fade-out has finished) the default-tag touch objects are locked, so
// tools and free-screen taps are ignored.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/audio_types.h"
#include "game/workshop/workshop_board_type.h"

namespace game {

class ButtonGeneral;
class Workshop_PopUp_Button;
class Workshop_PopUp_Fade;

class Workshop_PopUp_Controller : public eng::Component {
public:
    using BOARD_TYPE = game::BOARD_TYPE;

    std::function<void()> OnPopUp_HideStart;
    eng::Ref<Workshop_PopUp_Fade> script_Fade;
    eng::Ref<ButtonGeneral> button_Close;
    std::vector<eng::Ref<Workshop_PopUp_Button>> list_Buttons;
    BOARD_TYPE boardType = BOARD_TYPE::paint;
    SOUND_TYPE sound_WhellChange = SOUND_TYPE::NONE; ///< played when new wheel disks go on

    void Init();
    void Show(BOARD_TYPE board);
    void Hide();
    void OnButtons_Click(Workshop_PopUp_Button& button);

private:
    void SetBoardShown(bool show);
};

} // namespace game
