#pragma once
// Builds a round button of the demo levels from the packaged button art: the
// show/hide slide (or pop) between two screen places, the press animation,
// the tap sound and the touch area, all on the UI camera's layer.
#include <string>

#include "engine/core/math.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_position.h"

namespace eng {
class Node;
}
namespace game {
class ButtonGeneral;
}

namespace content {

struct DemoButtonSetup {
    std::string name;
    std::string art; ///< e.g. "Game/UI/Buttons/back"
    game::ObjectPosition::MARGIN_TYPE showMargin = game::ObjectPosition::MARGIN_TYPE::Center;
    game::ObjectPosition::MARGIN_TYPE hideMargin = game::ObjectPosition::MARGIN_TYPE::None;
    eng::Vec2 showOffset, hideOffset;
    game::ObjectAnimation::SHOW_TYPE showType = game::ObjectAnimation::SHOW_TYPE::position;
    float speed = 3;  ///< units (or scale) per second
    float delay = 0;  ///< before the show starts
};

class DemoButton {
public:
    /// The button under `parent`, hidden, not yet initialised (its level calls Init, then Show).
    static game::ButtonGeneral* Build(eng::Node& parent, const DemoButtonSetup& setup);
};

} // namespace content
