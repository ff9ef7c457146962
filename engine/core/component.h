#pragma once
// Behaviour attached to a Node. The World calls the steps below in this order:
// awake (once, on first activation), onEnable, start (before the first
// update), update / lateUpdate every frame, onDisable, onDestroy.
#include <cstdint>

#include "engine/core/object.h"

namespace eng {

class Node;
class Routine;

struct RoutineHandle {
    std::uint64_t id = 0;
    constexpr bool valid() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an active node, and not being destroyed.
    bool isActiveAndEnabled() const { return live_ && !isDestroying(); }

    template <class T> T* get() const;
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> T* getInParent() const;

    /// Runs the routine at once up to its first wait; it then resumes once per
    /// frame while this component is active and enabled.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    /// Deferred to the end of the frame; no further steps from now on.
    void destroy();

protected:
    Component() = default;
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class World;
    void refreshLive();
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    std::size_t slot_ = 0; ///< index in the World's creation-ordered list
};

} // namespace eng

// The component templates need Node; node.h defines them after Node.
#include "engine/core/node.h"
