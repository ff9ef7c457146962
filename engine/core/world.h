#pragma once
// The live scene: root nodes, every component in creation order, the end-of-
// frame destroy queue, scene loading by build index, templates, and the
// per-world services (time, random numbers, routines, tweens).
// One World is current at a time (`World::current()`); tests make their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace eng {

class Scheduler;
class Tweens;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // --- nodes
    /// A new active node under `parent`, or a new scene root.
    Node* createNode(std::string name, Node* parent = nullptr);
    std::size_t rootCount() const { return roots_.size(); }
    Node* root(std::size_t i) const { return roots_[i].get(); }
    /// First root with this name, or a path "root/child/...".
    Node* find(const std::string& path) const;
    /// Roots marked persistent survive scene loads.
    void setPersistent(Node* root, bool persistent = true);
    bool isPersistent(const Node* root) const;

    // --- templates ("prefabs"): builders registered by resource path
    using Builder = std::function<void(Node& root)>;
    void registerTemplate(const std::string& path, Builder builder);
    bool hasTemplate(const std::string& path) const;
    /// Builds a fresh tree: a root named after the path's last segment under
    /// `parent`; components get awake/onEnable once the builder has finished,
    /// so they see the values it set. Null (and an error line) for an unknown path.
    Node* instantiate(const std::string& path, Node* parent = nullptr);

    // --- scenes by build index
    void registerScene(int buildIndex, Builder builder);
    /// Takes effect at the end of the frame: every non-persistent root is
    /// destroyed, then the scene's builder runs under a fresh root.
    void loadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }

    // --- frame phases (called by the frame loop in this order)
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    /// Deletes everything destroyed this frame, then applies a pending scene load.
    void endFrame();
    /// Deletes destroyed objects now (also part of endFrame).
    void flushDestroys();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& routines() { return *scheduler_; }
    Tweens& tweens() { return *tweens_; }

    /// Live (not yet deleted) components.
    std::size_t componentCount() const;

private:
    friend class Node;
    friend class Component;
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void queueDestroy(Node* node);
    void queueDestroy(Component* component);
    void deleteNode(Node* node);
    void callDestroyHooks(Node* node);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<ObjectId> persistent_;
    std::vector<Component*> components_; ///< creation order; null where deleted
    bool componentsHaveHoles_ = false;
    bool tearingDown_ = false;
    std::uint64_t nextOrder_ = 1;
    std::vector<ObjectId> destroyNodes_;
    std::vector<ObjectId> destroyComponents_;
    std::map<std::string, Builder> templates_;
    std::map<int, Builder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    Time time_;
    Random random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweens> tweens_;
    World* previous_ = nullptr;
};

} // namespace eng
