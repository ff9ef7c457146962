#pragma once
// A hand that shows a stuck child what to do: after kIdleSeconds without a touch it appears and
// plays the gesture its level asks for (drag a tool over the car, or tap a car or a button) over
// and over; the first touch sends it away and the wait starts again.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

/// World points on the main camera. A drag goes from `from` to `to`; a tap presses at `to`.
struct HintGesture {
    eng::Vec3 from, to;
    bool drag = false;
};

class Hint_Hand : public eng::Component {
public:
    static constexpr float kIdleSeconds = 6;
    static constexpr float kCycleSeconds = 1.6f;
    /// The hand's node, on the UI camera's layer (so it shows over the buttons); its picture's
    /// pivot is the fingertip. Hidden while there is no hint.
    eng::Ref<eng::Node> hand;
    /// What to show now; none: nothing to show (the car is moving, a board is up).
    std::function<std::optional<HintGesture>()> gesture;

    bool IsShowing() const { return showing_; }
    /// Where a node on the UI camera appears on the main camera's plane.
    static eng::Vec3 FromUi(const eng::Node& uiNode);
    /// Where a point on the main camera's plane appears on the UI camera's.
    static eng::Vec3 ToUi(eng::Vec3 mainWorld);

    void start() override;
    void update() override;

private:
    void Hide();
    void Pose(const HintGesture& g);

    float idle_ = 0, phase_ = 0;
    bool showing_ = false;
};

} // namespace game
