/*
 * Runs each routine as a stack of coroutine frames, innermost last, with only the top one waiting.
 * Suspending stores a RoutineWait in the promise; step tests it through ready and hands the entry
 * to resume when it is met. Stopping marks an entry dead and frees its frames, but the entry stays
 * in the list until compact runs at the end of step, so loops over the list keep their indexes.
 */
#include "engine/flow/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace eng {
namespace {
// Absorbs rounding in the float clocks: a wait for 0.5 counts as over at 0.499995.
constexpr double kTimeEpsilon = 1e-5;

std::string describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

// Stamps the start of the wait at the moment of suspension, not when the awaiter was made. The
// stamp comes from the current World while ready reads the scheduler's own, so both must be the
// same World for the wait to be measured correctly.
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    Time& t = World::current().time();
    RoutineWait w = std::move(wait);
    switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::Frames: w.startedAt = static_cast<double>(t.frameCount); break;
    case RoutineWait::Kind::Seconds: w.startedAt = t.time; break;
    case RoutineWait::Kind::RealSeconds: w.startedAt = t.realtimeSinceStartup; break;
    default: break;
    }
    h.promise().wait = std::move(w);
}

WaitAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 1, 0, {}}}; }
// frames(3) awaited in frame 10 is ready in frame 13.
WaitAwaiter frames(int count) {
    if (count <= 1) return nextFrame();
    return {RoutineWait{RoutineWait::Kind::Frames, static_cast<double>(count), 0, {}}};
}
WaitAwaiter seconds(float s) {
    if (s <= 0) return nextFrame();
    return {RoutineWait{RoutineWait::Kind::Seconds, s, 0, {}}};
}
WaitAwaiter realSeconds(float s) {
    if (s <= 0) return nextFrame();
    return {RoutineWait{RoutineWait::Kind::RealSeconds, s, 0, {}}};
}
WaitAwaiter until(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(predicate)}};
}

Scheduler::~Scheduler() { clear(); }

// Takes over the coroutine frame. On a refusal the frame stays in the Routine argument, whose
// destructor frees it.
RoutineHandle Scheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || owner->isDestroying() || !owner->node().activeInHierarchy()) {
        Log::warning("Routine not started: its component is inactive or destroyed");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerRaw = owner;
    entry->stack.push_back(routine.release());
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // The routine may finish inside resume; the handle then names a dead entry and isRunning
    // returns false.
    const RoutineHandle handle{e.id};
    resume(e); // runs up to its first wait, as a direct call would
    return handle;
}

// Looks at the innermost routine only, since the ones below it wait for it to end. A missing
// predicate counts as met, and one that throws a std::exception ends the routine.
bool Scheduler::ready(Entry& e) {
    RoutineWait& w = e.stack.back().promise().wait;
    const Time& t = world_.time();
    switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return static_cast<double>(t.frameCount) > w.startedAt;
    case RoutineWait::Kind::Frames: return static_cast<double>(t.frameCount) >= w.startedAt + w.amount;
    case RoutineWait::Kind::Seconds: return t.time + kTimeEpsilon >= w.startedAt + w.amount;
    case RoutineWait::Kind::RealSeconds: return t.realtimeSinceStartup + kTimeEpsilon >= w.startedAt + w.amount;
    case RoutineWait::Kind::Until:
        try {
            return !w.predicate || w.predicate();
        } catch (const std::exception& ex) {
            Log::error("Routine wait condition threw: ", ex.what());
            e.dead = true;
            return false;
        }
    case RoutineWait::Kind::Child: return true;
    }
    return true;
}

// Runs the entry until it waits or ends. A parent P that awaits C goes from [P] to [P, C]; when C
// finishes it is freed and popped, and P continues in the same call.
void Scheduler::resume(Entry& e) {
    e.running = true;
    while (!e.dead && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        top.promise().wait = RoutineWait{};
        top.promise().child = {};
        top.resume();
        // Must precede the done() test: a routine that threw is also done, and its parent would
        // otherwise go on as if it had succeeded. The exception ends the whole stack and is not
        // passed to the parent.
        if (top.promise().exception) {
            Log::error("Routine on '", e.ownerRaw && e.owner ? e.owner->node().name() : std::string("?"),
                       "' threw: ", describe(top.promise().exception));
            e.dead = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (e.stack.empty()) e.dead = true;
            continue; // the parent goes on in the same frame
        }
        if (top.promise().wait.kind == RoutineWait::Kind::Child) {
            e.stack.push_back(top.promise().child);
            top.promise().child = {};
            continue; // the child starts at once
        }
        break; // waiting
    }
    e.running = false;
    // Finishes a stop that the routine asked for while it was running.
    if (e.dead) destroyEntry(e);
}

void Scheduler::destroyEntry(Entry& e) {
    e.dead = true;
    if (e.running) return; // destroyed once its resume returns
    // Frees innermost frames first, so a child's locals go before those of the parent that awaited
    // it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

void Scheduler::step() {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next step. Entries live on the heap, and the reference below stays valid when the vector
    // grows.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        Component* owner = e.owner.get();
        // An inactive or disabled owner ends the routine for good; it does not pause.
        if (!owner || !owner->isActiveAndEnabled()) {
            destroyEntry(e);
            continue;
        }
        if (ready(e) && !e.dead) resume(e);
        else if (e.dead) destroyEntry(e);
    }
    compact();
}

void Scheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->dead && !e->running && e->stack.empty(); }),
                   entries_.end());
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->dead) destroyEntry(*e);
}

// Compares addresses without reading through ownerRaw, which may outlive its component.
void Scheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerRaw == owner && !e->dead) destroyEntry(*e);
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->dead; });
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void Scheduler::clear() {
    for (auto& e : entries_) {
        // Dropping the flag forces destroyEntry to free the frames at once, so this must not be
        // called from inside a routine.
        e->running = false;
        destroyEntry(*e);
    }
    entries_.clear();
}

} // namespace eng
