#pragma once
// Shifts a child container of a held object (lifted under the finger) and
// hands back its offset when the finger lifts.
#include <cstdint>
#include <memory>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class TouchObject_Lifter : public eng::Component {
public:
    eng::Ref<eng::Node> transformContainer;
    eng::Vec2 tapPostionShift;
    float shiftMoveSpeed = 0.5f; ///< units per second
    eng::Vec3 startLocalPosition;
    std::function<void(eng::Vec2)> OnLifter_PositionUpdate;

    /// Moves the container toward the touched world point.
    void OnTouch_Down(eng::Vec3 globalPos);
    /// The container's offset from its start (z 0); puts it back at the start at once.
    eng::Vec3 OnTouch_Up();
    /// Moves the container to a local point: time < 0 at `shiftMoveSpeed`, 0 at once.
    void MoveTo(eng::Vec2 localTarget, float time);

private:
    void TakeStart();
    bool startTaken_ = false;
    std::uint64_t tweenId_ = 0;
};

} // namespace game
