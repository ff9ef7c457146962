/*
 * Compares the finger's current position with where and when it went down, and reports a direction
 * if it went far enough in time. The down event opens the attempt, and detectType decides whether
 * updates or the release are checked. A successful check or the release closes it.
 */
#include "game/input/touch_object_swipe.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

void TouchObject_Swipe::OnTouch_Down(const PositionStruct& ps) {
    startPs = ps;
    touchDownTime = eng::Time::current().timeSinceLevelLoad;
    isTouchDown = true;
}

void TouchObject_Swipe::OnTouch_Update(const PositionStruct& ps) {
    if (isTouchDown && detectType == DETECT_TYPE::touch_update) Check(ps);
}

void TouchObject_Swipe::OnTouch_Up(const PositionStruct& ps) {
    if (isTouchDown && detectType == DETECT_TYPE::touch_up) Check(ps);
    isTouchDown = false;
}

void TouchObject_Swipe::Check(const PositionStruct& ps) {
    if (eng::Time::current().timeSinceLevelLoad - touchDownTime > swipeMaxTime) return;
    const float dx = ps.worldPos.x - startPs.worldPos.x;
    const float dy = ps.worldPos.y - startPs.worldPos.y;
    if (std::sqrt(dx * dx + dy * dy) < swipeMinMagnitude) return;
    isTouchDown = false; // one swipe per touch
    SWIPE_DIRECTION d;
    // The larger component wins: (0.3, -0.1) is Right. Equal components fall to the vertical
    // branch.
    if (std::fabs(dx) > std::fabs(dy)) d = dx > 0 ? SWIPE_DIRECTION::Right : SWIPE_DIRECTION::Left;
    else d = dy > 0 ? SWIPE_DIRECTION::Up : SWIPE_DIRECTION::Down;
    if (OnSwipe_Swipe) OnSwipe_Swipe(d);
}

} // namespace game
