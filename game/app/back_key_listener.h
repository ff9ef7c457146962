#pragma once
// Turns the platform's back key (Escape on a desktop) into the current
// level's OnBack, as its on-screen back button does, unless an SDK panel
// or dialog is in front.
#include "engine/core/component.h"

namespace eng {
class Input;
}

namespace game {

class BackKeyListener : public eng::Component {
public:
    const eng::Input* input = nullptr;

protected:
    void update() override;
};

} // namespace game
