#pragma once
// One finger in one frame.
#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position;      ///< screen pixels, origin bottom-left
    Vec2 deltaPosition; ///< since the finger's sample of the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

const char* toString(TouchPhase phase);

} // namespace eng
