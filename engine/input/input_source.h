#pragma once
// Where raw input comes from: the SDL window's events, a script, a test.
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// Appends the events that arrived since the last call, oldest first.
    /// Called once per frame by Input::beginFrame.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

} // namespace eng
