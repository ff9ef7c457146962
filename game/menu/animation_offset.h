#pragma once
// Starts a button's looping animation at a random phase (0 … 0.5 of a cycle),
// so that identical looping buttons do not move in step.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class KeyframeAnimator;
}

namespace game {

class Animation_Offset : public eng::Component {
public:
    eng::Ref<eng::KeyframeAnimator> buttonAnimator;

protected:
    void start() override;
};

} // namespace game
