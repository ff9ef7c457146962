#pragma once
// The dispatcher's fingers from the engine's Input: this frame's touch samples
// (the mouse is finger 0 there already, so no separate mouse path is needed).
#include "game/input/i_touch_source.h"

namespace eng {
class Input;
}

namespace game {

class EngineTouchSource : public ITouchSource {
public:
    /// `input` must outlive the source.
    explicit EngineTouchSource(const eng::Input& input) : input_(input) {}
    std::vector<RawTouch> touches() const override;

private:
    const eng::Input& input_;
};

} // namespace game
