/*
 * Drives a component's life callbacks from its node's active state and its own enabled flag.
 * refreshLive compares the wanted state with live_ and calls onEnable or onDisable only on a
 * change; routines are handed to the world's scheduler with the component as owner.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/flow/scheduler.h"

namespace eng {

Component::~Component() {
    if (node_) node_->world().unregisterComponent(this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    if (isDestroying() || node_->underConstruction()) return;
    bool active = node_->activeInHierarchy();
    if (active && !awoken_) {
        // Set before the call, so a nested refreshLive cannot run awake twice.
        awoken_ = true;
        awake();
        // Read again because awake may have deactivated the node.
        active = node_->activeInHierarchy();
    }
    bool want = active && enabled_ && !isDestroying();
    if (want == live_) return;
    live_ = want;
    if (want) {
        onEnable();
    } else {
        node_->world().routines().stopAll(this);
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    return node_->world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { node_->world().routines().stop(handle); }

void Component::stopAllRoutines() { node_->world().routines().stopAll(this); }

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return node_->world().routines().isRunning(handle);
}

void Component::destroy() { node_->world().queueDestroy(this); }

} // namespace eng
