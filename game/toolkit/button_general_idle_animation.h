/*
 * Keeps the tuning values beside the running state of the loop; callers record the rest scale,
 * start and stop, while private completion handlers keep it going.
 */
#pragma once
// Makes a button breathe: alternates between a widened and a heightened pose.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace game {

class ButtonGeneral_IdleAnimation : public eng::Component {
public:
    enum class IDLE_SIDE : int { none = 0, center = 1, x = 2, y = 3, random = 4 };

    eng::Ref<eng::Node> idleTransform;
    // An absolute amount, not a proportion of the rest scale: 0.05 on a rest scale of 2 gives 2.05
    // and 1.95.
    float idleKoeff = 0.05f;
    float idleSpeed = 0.05f;
    eng::Ease idleCurve = eng::Ease::InOutSine;
    float stopSpeed = 0.1f;
    eng::Ease stopCurve = eng::Ease::OutSine;
    IDLE_SIDE idleSideStart = IDLE_SIDE::none;
    eng::Vec3 startLocalScale{1, 1, 1};
    IDLE_SIDE idleSideTo = IDLE_SIDE::none;
    // Stays true while the button eases back to rest and is cleared only when that tween ends.
    bool isAnimation = false;

    void Init();
    void IdleStart(IDLE_SIDE side);
    void IdleStop(IDLE_SIDE side = IDLE_SIDE::center);

private:
    eng::Node& Target();
    eng::Vec3 Pose(IDLE_SIDE side) const;
    void GoTo(IDLE_SIDE side, float speed, eng::Ease ease, void (ButtonGeneral_IdleAnimation::*done)());
    void OnCenter_Complete();
    void OnX_Complete();
    void OnY_Complete();
    void OnStop_Complete();
};

} // namespace game
