#pragma once
// A cloud that drifts sideways at a steady speed and comes back in on the
// other side once it has left the view.
#include "engine/core/component.h"

namespace content {

class DriftingCloud : public eng::Component {
public:
    float speed = 0.05f;     ///< world units per second, positive to the right
    float wrapHalfWidth = 2.6f; ///< |x| beyond which the cloud re-enters from the other side

protected:
    void update() override;
};

} // namespace content
