/*
 * Maps each touch phase to a string literal of its name; a value outside the enumerators gives
 * "?", never null.
 */
#include "engine/input/touch.h"

namespace eng {

const char* toString(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

} // namespace eng
