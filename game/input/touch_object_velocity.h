#pragma once
// Tracks a drag's speed over a short window of recent shifts.
#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

struct TouchObject_VelocityStruct {
    float shift = 0;
    float deltaTime = 0;
};

class TouchObject_Velocity : public eng::Component {
public:
    enum class VELOCITY_DIRECTION_TYPE : int { x = 0, y = 1, xy = 2 };

    VELOCITY_DIRECTION_TYPE velocityDircetionType = VELOCITY_DIRECTION_TYPE::xy;
    float timeCollect = 0.5f;
    bool isResetWhenReverse = true;
    bool isResetWhenStop = true;

    /// Adds one frame's shift, timed with the frame's delta time.
    void AddShift(eng::Vec2 shift);
    /// Adds a shift with an explicit frame time.
    void AddShift(eng::Vec2 shift, float deltaTime);
    float GetVelocity(VELOCITY_DIRECTION_TYPE vdType) const;
    /// The speed over the tracked axes.
    float GetVelocity() const;
    void ClearShift();

private:
    struct Axis {
        std::deque<TouchObject_VelocityStruct> samples;
        int direction = 0;
        void add(float component, float dt, const TouchObject_Velocity& owner);
        float velocity() const;
        void clear() { samples.clear(); direction = 0; }
    };
    bool Tracks(VELOCITY_DIRECTION_TYPE axis) const;
    Axis axisX_, axisY_;
};

} // namespace game
