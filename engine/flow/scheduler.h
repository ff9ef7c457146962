#pragma once
// Runs the routines of a World once per frame, in the order they were started.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"

namespace eng {

class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;
    /// The routines phase of the frame.
    void step();
    void clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        std::vector<Routine::Handle> stack; ///< innermost routine last
        bool dead = false;
        bool running = false;
    };
    bool ready(Entry& e);
    void resume(Entry& e);
    void destroyEntry(Entry& e);
    void compact();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_; ///< pointers stay put while routines start more
    std::uint64_t nextId_ = 1;
};

} // namespace eng
