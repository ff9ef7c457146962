/*
 * Moves its node by speed times frame time and wraps it by the full width, keeping the overshoot:
 * with 2.6, an x of 2.65 becomes -2.55.
 */
#include "content/game/drifting_cloud.h"

#include "engine/core/node.h"
#include "engine/core/time.h"

namespace content {

void DriftingCloud::update() {
    eng::Vec3 p = node().localPosition();
    p.x += speed * eng::Time::current().deltaTime;
    if (p.x > wrapHalfWidth) p.x -= 2 * wrapHalfWidth;
    if (p.x < -wrapHalfWidth) p.x += 2 * wrapHalfWidth;
    node().setLocalPosition(p);
}

} // namespace content
