#pragma once
// Builds a button of the levels from the packaged button art: the show/hide
// slide (or pop) between two screen places, the press animation, the tap
// sound and the touch area, on the UI camera's layer.
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "game/input/touch_types.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_position.h"

namespace content {

struct LevelButtonSetup {
    std::string name;
    std::string art; ///< e.g. "Game/UI/Buttons/back"
    game::ObjectPosition::MARGIN_TYPE showMargin = game::ObjectPosition::MARGIN_TYPE::Center;
    game::ObjectPosition::MARGIN_TYPE hideMargin = game::ObjectPosition::MARGIN_TYPE::None;
    eng::Vec2 showOffset, hideOffset;
    game::ObjectAnimation::SHOW_TYPE showType = game::ObjectAnimation::SHOW_TYPE::position;
    float speed = 3;  ///< units (or scale) per second
    float delay = 0;  ///< before the show starts
    game::TOUCH_OBJECT_TAG tag = game::TOUCH_OBJECT_TAG::def;
    bool idle = false; ///< breathes while it is the selected tool
};

class LevelButton {
public:
    /// A hidden, not yet initialised button of kind B under `parent` (its level calls Init, then Show).
    template <class B = game::ButtonGeneral>
    static B* Build(eng::Node& parent, const LevelButtonSetup& setup) {
        eng::Node* root = BuildNode(parent, setup);
        auto* button = root->add<B>();
        Wire(*button, setup);
        return button;
    }

private:
    static eng::Node* BuildNode(eng::Node& parent, const LevelButtonSetup& setup);
    static void Wire(game::ButtonGeneral& button, const LevelButtonSetup& setup);
};

} // namespace content
