#pragma once
// The car body's bounce while driving, its settling on arrival and its jump.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Car_Shake : public eng::Component {
public:
    std::function<void()> OnShake_StopComplete;
    std::function<void()> OnShake_JumpComplete;

    eng::Ref<eng::Node> bodyTransform;
    float shakeH = 0.05f;         ///< bounce height, world units
    float shakeK = 0.05f;         ///< bounce per unit travelled
    float shakeBackSpeed = 0.05f; ///< tween speed, units per second
    eng::Vec3 startBodyPos;       ///< rest position of the body
    float sign = 1;
    bool isinit = false;

    void Init();
    void MoveStart();
    /// Bounces by `shift` world units of travel, between rest and rest + shakeH.
    void MoveUpdate(float shift);
    /// Body up and down in a loop (driving on the spot).
    void MoveLoop();
    void ShowComplete();
    void HideComplete();
    void Jump();

private:
    eng::Node* Body();
    eng::Vec3 RestAt(float dy) const { return {startBodyPos.x, startBodyPos.y + dy, startBodyPos.z}; }
};

} // namespace game
