#pragma once
// A raw event from a platform input source, before it is turned into samples.
#include "engine/core/math.h"

namespace eng {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, Focus, Pause, Back, Quit };
    Kind kind = Kind::Quit;
    int fingerId = 0;  ///< finger events
    Vec2 position;     ///< finger events: screen pixels, origin bottom-left
    bool state = false; ///< Focus: gained; Pause: paused

    static InputEvent down(int finger, Vec2 p) { return {Kind::FingerDown, finger, p, false}; }
    static InputEvent move(int finger, Vec2 p) { return {Kind::FingerMove, finger, p, false}; }
    static InputEvent up(int finger, Vec2 p) { return {Kind::FingerUp, finger, p, false}; }
    static InputEvent cancel(int finger) { return {Kind::FingerCancel, finger, {}, false}; }
    static InputEvent focus(bool gained) { return {Kind::Focus, 0, {}, gained}; }
    static InputEvent pause(bool paused) { return {Kind::Pause, 0, {}, paused}; }
    static InputEvent back() { return {Kind::Back, 0, {}, false}; }
    static InputEvent quit() { return {Kind::Quit, 0, {}, false}; }
};

} // namespace eng
