#pragma once
// Where the dispatcher reads the frame's fingers: the platform's touches in
// its order, or on a desktop the left mouse button standing in for finger 0.
#include <vector>

#include "engine/core/math.h"

namespace game {

struct RawTouch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    eng::Vec2 position;
    Phase phase = Phase::Began;
};

class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    /// True on a desktop device, where the mouse is read instead of touches.
    virtual bool isDesktopMouse() const { return false; }
    virtual bool mouseButtonDown() const { return false; } ///< pressed this frame
    virtual bool mouseButtonUp() const { return false; }   ///< released this frame
    virtual bool mouseButton() const { return false; }     ///< held
    virtual eng::Vec2 mousePosition() const { return {}; }
    /// This frame's touches in the platform's order.
    virtual std::vector<RawTouch> touches() const = 0;
};

} // namespace game
