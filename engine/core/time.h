#pragma once
// Frame time. One instance per World; `Time::current()` reaches the live one.
#include <cstdint>

namespace eng {

struct Time {
    float deltaTime = 0;          ///< scaled and capped seconds of this frame
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    float timeScale = 1;          ///< 0 pauses game time; real time goes on
    float time = 0;               ///< game seconds since start (scaled)
    float unscaledTime = 0;       ///< real seconds since start, frame-stepped
    float realtimeSinceStartup = 0;
    float timeSinceLevelLoad = 0; ///< game seconds since the last scene load
    float fixedDeltaTime = 0.02f; ///< physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;

    /// Starts a new frame that took `realSeconds` of wall time.
    void advance(float realSeconds);

    static Time& current();
};

} // namespace eng
