#pragma once
// Shared touch records: object tags, one finger's sample in one frame, and the
// small enumerations of the dispatcher.
#include <vector>

#include "engine/core/math.h"

namespace game {

enum class TOUCH_OBJECT_TAG : int { none = 0, def = 100, popup = 200, ui = 300, all = 9999 };

/// The three phases the dispatcher works with.
enum class TouchPhase : int { began = 0, moved = 1, ended = 2 };

/// One finger in one frame: screen position in pixels, origin bottom-left.
struct TouchSample {
    int fingerId = 0;
    eng::Vec2 position;
    TouchPhase phase = TouchPhase::began;
};
using TouchList = std::vector<TouchSample>;

enum class EVENT_SENDING_POSITION : int { update_start = 0, update_end = 1 };
enum class LIST_OPERATION_TYPE : int { add_object = 0, remove_object = 1, remove_object_bytag = 2, clear_all = 3 };

} // namespace game
