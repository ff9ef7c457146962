/*
 * Steps the game clocks and the real clocks together, once per frame.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void Time::advance(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    unscaledDeltaTime = realSeconds;
    // The cap comes before the scale: a 0.5 s frame with a cap of 1/3 and timeScale 2 gives about
    // 0.667.
    deltaTime = std::min(realSeconds, maximumDeltaTime) * timeScale;
    time += deltaTime;
    timeSinceLevelLoad += deltaTime;
    unscaledTime += realSeconds;
    realtimeSinceStartup += realSeconds;
    ++frameCount;
}

Time& Time::current() { return World::current().time(); }

} // namespace eng
