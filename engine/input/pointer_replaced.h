#pragma once
// One input source's pointer replaced by another's: everything the window reports but fingers
// (closing it, focus, pause, back) comes from `window`, the fingers from `pointer` alone. A touch
// script played in a window so still hears the window's close button and a termination request.
#include <memory>
#include <vector>

#include "engine/input/input_source.h"

namespace eng {

class PointerReplaced : public IInputSource {
public:
    PointerReplaced(std::unique_ptr<IInputSource> window, std::unique_ptr<IInputSource> pointer)
        : window_(std::move(window)), pointer_(std::move(pointer)) {}

    void poll(std::vector<InputEvent>& out) override;

private:
    std::unique_ptr<IInputSource> window_;
    std::unique_ptr<IInputSource> pointer_;
    std::vector<InputEvent> scratch_;
};

} // namespace eng
