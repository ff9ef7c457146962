#pragma once
// Scene-level touch receiver: told about the frame's fingers as a whole.
#include <vector>

#include "engine/core/ref.h"
#include "game/input/touch_types.h"

namespace game {

class TouchObject;

/// One object's samples in one dispatch pass.
struct TouchController_TouchesStruct {
    eng::Ref<TouchObject> touchObject;
    TouchList touches;
};
using TouchesStructList = std::vector<TouchController_TouchesStruct>;

class ITouchController {
public:
    virtual ~ITouchController() = default;
    virtual void OnTouch_Down(TouchesStructList& list_obj) = 0;
    virtual void OnTouch_Up(TouchesStructList& list_obj) = 0;
    virtual void OnTouchSimple_Down(const TouchList& touches, int objectDownCount) = 0;
    virtual void OnTouchSimple_Up(const TouchList& touches, int objectUpCount, int objectUpOutsideCount) = 0;
    virtual void OnTouchSimple_DownUpdate(const TouchList& touches, int objectMoveCount, int objectTouchDownCount,
                                          EVENT_SENDING_POSITION evendSendingPosition) = 0;
};

} // namespace game
