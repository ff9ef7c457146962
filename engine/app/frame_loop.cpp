/*
 * Advances the game by one frame, running the plugged-in stages around the world's own passes.
 * Physics uses a fixed step fed by an accumulator, so a frame may run several steps or none.
 */
#include "engine/app/frame_loop.h"

#include "engine/core/world.h"
#include "engine/flow/main_thread.h"
#include "engine/flow/scheduler.h"
#include "engine/tween/tweens.h"

namespace eng {

void FrameLoop::step(float realSeconds) {
    Time& time = world_.time();
    time.advance(realSeconds);
    for (auto& f : inputStages) f();
    MainThread::drain();
    fixedAccumulator_ += time.deltaTime;
    // At most a few steps per frame, so a long frame cannot snowball.
    int steps = 0;
    while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        for (auto& f : fixedStages) f(time.fixedDeltaTime);
    }
    // At the limit the remaining time is dropped, so the next frame does not start with a backlog.
    if (steps == 8) fixedAccumulator_ = 0;
    world_.runStarts();
    world_.runUpdates();
    world_.routines().step();
    world_.tweens().step();
    world_.runLateUpdates();
    for (auto& f : httpStages) f();
    for (auto& f : renderStages) f();
    world_.endFrame();
}

} // namespace eng
