#pragma once
// The state of one finger, on one touchable object or on the whole screen.
#include "game/input/position_struct.h"

namespace game {

struct TouchStruct {
    int fingerID = 0;
    PositionStruct startPositionStruct;     ///< where the moved part stood at the down
    PositionStruct touchDownPositionStruct; ///< where the finger went down
    PositionStruct curPositionStruct;
    PositionStruct prevPositionStruct;
    bool isTouches = false; ///< the finger is down
};

} // namespace game
