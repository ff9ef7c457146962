#pragma once
// A choice on one of the painting boards: a colour, a sticker or a wheel disk.
#include "game/toolkit/button_general.h"
#include "game/workshop/workshop_board_type.h"

namespace game {

class Workshop_PopUp_Button : public ButtonGeneral {
public:
    BOARD_TYPE boardType = BOARD_TYPE::paint;
    int toolID = 0; ///< palette index, sticker id or wheel-disk index
};

} // namespace game
