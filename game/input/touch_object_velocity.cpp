/*
 * Keeps a separate queue of recent shifts for x and y and derives speed as total shift over total
 * time. AddShift feeds the axes selected by velocityDircetionType, and the getters read the queues
 * without changing them. A stop or a reversal can empty a queue, depending on the two reset flags.
 */
#include "game/input/touch_object_velocity.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

bool TouchObject_Velocity::Tracks(VELOCITY_DIRECTION_TYPE axis) const {
    return velocityDircetionType == VELOCITY_DIRECTION_TYPE::xy || velocityDircetionType == axis;
}

void TouchObject_Velocity::Axis::add(float component, float dt, const TouchObject_Velocity& owner) {
    if (component == 0) {
        // Zero shifts before the first movement are not stored, so waiting does not dilute the
        // speed.
        if (direction == 0) return;
        if (owner.isResetWhenStop) {
            clear();
            return;
        }
        direction = 1;
    } else {
        const int sign = component > 0 ? 1 : -1;
        // Dropping the old samples keeps opposite shifts from cancelling each other in the sum.
        if (direction != 0 && sign != direction && owner.isResetWhenReverse) samples.clear();
        direction = sign;
    }
    float span = 0;
    for (const auto& s : samples) span += s.deltaTime;
    // The span is summed before the new sample goes in, and at most one old sample leaves per
    // call. With frames of 0.125 s and a limit of 0.5 s, the queue settles at five samples, or
    // 0.625 s.
    if (span > owner.timeCollect && !samples.empty()) samples.pop_front();
    samples.push_back({component, dt});
}

float TouchObject_Velocity::Axis::velocity() const {
    float sum = 0, time = 0;
    for (const auto& s : samples) {
        sum += s.shift;
        time += s.deltaTime;
    }
    // Long frames weigh more than short ones: shifts of 1 in 0.1 s and 1 in 0.3 s give 2 / 0.4 =
    // 5. An empty queue has time 0 and gives 0.
    return time == 0 ? 0.0f : sum / time;
}

void TouchObject_Velocity::AddShift(eng::Vec2 shift) { AddShift(shift, eng::Time::current().deltaTime); }

void TouchObject_Velocity::AddShift(eng::Vec2 shift, float deltaTime) {
    if (Tracks(VELOCITY_DIRECTION_TYPE::x)) axisX_.add(shift.x, deltaTime, *this);
    if (Tracks(VELOCITY_DIRECTION_TYPE::y)) axisY_.add(shift.y, deltaTime, *this);
}

// A single axis gives a signed velocity; xy gives the length of both, which is never negative.
float TouchObject_Velocity::GetVelocity(VELOCITY_DIRECTION_TYPE vdType) const {
    switch (vdType) {
    case VELOCITY_DIRECTION_TYPE::x: return axisX_.velocity();
    case VELOCITY_DIRECTION_TYPE::y: return axisY_.velocity();
    case VELOCITY_DIRECTION_TYPE::xy: break;
    }
    const float vx = axisX_.velocity(), vy = axisY_.velocity();
    return std::sqrt(vx * vx + vy * vy);
}

float TouchObject_Velocity::GetVelocity() const {
    const float vx = Tracks(VELOCITY_DIRECTION_TYPE::x) ? axisX_.velocity() : 0.0f;
    const float vy = Tracks(VELOCITY_DIRECTION_TYPE::y) ? axisY_.velocity() : 0.0f;
    return std::sqrt(vx * vx + vy * vy);
}

void TouchObject_Velocity::ClearShift() {
    if (Tracks(VELOCITY_DIRECTION_TYPE::x)) axisX_.clear();
    if (Tracks(VELOCITY_DIRECTION_TYPE::y)) axisY_.clear();
}

} // namespace game
