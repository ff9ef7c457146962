/*
 * Holds the limits, the detection mode and the state of the current touch. OnTouch_Down must come
 * first, since it stores the start that the later events are measured against.
 */
#pragma once
// Detects one short quick flick per touch and reports its direction.
#include <functional>

#include "engine/core/component.h"
#include "game/input/position_struct.h"
#include "game/input/touch_object_events.h"

namespace game {

class TouchObject_Swipe : public eng::Component {
public:
    // touch_update can report while the finger is still down; touch_up decides once, at the
    // release.
    enum class DETECT_TYPE : int { touch_up = 0, touch_update = 1 };
    static constexpr float swipeMinMagnitude = 0.125f; ///< world units
    static constexpr float swipeMaxTime = 0.35f;       ///< seconds

    DETECT_TYPE detectType = DETECT_TYPE::touch_update;
    bool isTouchDown = false;
    PositionStruct startPs;
    float touchDownTime = 0;
    std::function<void(SWIPE_DIRECTION)> OnSwipe_Swipe;

    void OnTouch_Down(const PositionStruct& ps);
    void OnTouch_Update(const PositionStruct& ps);
    void OnTouch_Up(const PositionStruct& ps);

private:
    void Check(const PositionStruct& ps);
};

} // namespace game
