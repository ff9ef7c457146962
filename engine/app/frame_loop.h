#pragma once
// One frame, in a fixed order:
//   read input -> drain the main-thread dispatcher -> fixed physics steps ->
//   start() of new components -> update() -> routines -> tweens ->
//   lateUpdate() -> HTTP completions -> render -> end-of-frame destroys.
// Modules that are not part of the scene core plug into their stage here.
#include <functional>
#include <vector>

namespace eng {

class World;

class FrameLoop {
public:
    explicit FrameLoop(World& world) : world_(world) {}

    std::vector<std::function<void()>> inputStages;
    std::vector<std::function<void(float)>> fixedStages; ///< each gets the fixed step
    std::vector<std::function<void()>> httpStages;
    std::vector<std::function<void()>> renderStages;

    /// Runs one frame that took `realSeconds` of wall time.
    void step(float realSeconds);
    World& world() { return world_; }

private:
    World& world_;
    float fixedAccumulator_ = 0;
};

} // namespace eng
