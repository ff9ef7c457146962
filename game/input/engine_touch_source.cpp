/*
 * Copies the engine's current touch samples into RawTouch values in the same order, translating
 * the phase so that the dispatcher doesn't depend on engine input types.
 */
#include "game/input/engine_touch_source.h"

#include "engine/input/input.h"

namespace game {
namespace {
RawTouch::Phase ToRaw(eng::TouchPhase phase) {
    switch (phase) {
    case eng::TouchPhase::Began: return RawTouch::Phase::Began;
    case eng::TouchPhase::Moved: return RawTouch::Phase::Moved;
    case eng::TouchPhase::Stationary: return RawTouch::Phase::Stationary;
    case eng::TouchPhase::Ended: return RawTouch::Phase::Ended;
    case eng::TouchPhase::Canceled: return RawTouch::Phase::Canceled;
    }
    // Reached only by a value outside the cases above; as Canceled, the dispatcher treats the
    // finger as lifted.
    return RawTouch::Phase::Canceled;
}
} // namespace

std::vector<RawTouch> EngineTouchSource::touches() const {
    std::vector<RawTouch> out;
    out.reserve(input_.touches().size());
    for (const eng::Touch& t : input_.touches()) out.push_back({t.fingerId, t.position, ToRaw(t.phase)});
    return out;
}

} // namespace game
