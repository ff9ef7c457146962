/*
 * Owns the node tree and drives component hooks through the phases of a frame. Components sit in
 * one flat list that the phases walk by index, while nodes own them. Destruction has two steps:
 * queueDestroy marks an object and stores its id, and flushDestroys later calls the hooks and
 * frees the memory. Scene loads wait in the same way for endFrame, so no phase loses its objects
 * halfway through.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/flow/scheduler.h"
#include "engine/tween/tweens.h"

namespace eng {
namespace {
World* g_current = nullptr;

// Keeps an exception in one component's hook from stopping the rest of the phase. The message
// reads the component's node after the hook has failed, so both must outlive the call; queued
// destruction provides for that.
template <class F> void guarded(const char* step, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(step, " of a component on '", c->node().name(), "' threw: ", e.what());
    } catch (...) {
        Log::error(step, " of a component on '", c->node().name(), "' threw");
    }
}
} // namespace

// The new World becomes current before its services are built and remembers the one it replaced,
// so nested worlds unwind like a stack.
World::World() : previous_(g_current) {
    g_current = this;
    scheduler_ = std::make_unique<Scheduler>(*this);
    tweens_ = std::make_unique<Tweens>(*this);
}

World::~World() {
    tearingDown_ = true;
    // Everything goes: mark it all first, so hooks see every object as on its way out.
    for (auto& root : roots_) root->markDestroying();
    for (auto& root : roots_) callDestroyHooks(root.get());
    // Routines and tweens go before the nodes, while the components they may refer to still exist.
    scheduler_->clear();
    tweens_->clear();
    roots_.clear();
    // A World that is no longer the current one leaves the pointer alone when it dies.
    if (g_current == this) g_current = previous_;
}

World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

Node* World::createNode(std::string name, Node* parent) {
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* raw = node.get();
    if (parent) {
        raw->parent_ = parent;
        raw->layer_ = parent->layer_;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return raw;
}

// For "a/b/c" the head is "a" and Node::find gets "b/c". When several roots share the name, one
// without the rest of the path does not end the search; the next is tried.
Node* World::find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head || r->isDestroying()) continue;
        if (slash == std::string::npos) return r.get();
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void World::setPersistent(Node* root, bool persistent) {
    // Ids are stored instead of pointers, so an entry never dangles.
    auto it = std::find(persistent_.begin(), persistent_.end(), root->id());
    if (!persistent) {
        if (it != persistent_.end()) persistent_.erase(it);
        return;
    }
    if (root->parent()) {
        Log::warning("World::setPersistent: '", root->name(), "' is not a root; its root is kept instead");
        Node* top = root;
        while (top->parent()) top = top->parent();
        root = top;
        // The id to look for changed with the climb to the top, so the first search result no
        // longer applies.
        it = std::find(persistent_.begin(), persistent_.end(), root->id());
    }
    if (it == persistent_.end()) persistent_.push_back(root->id());
}

bool World::isPersistent(const Node* root) const {
    return std::find(persistent_.begin(), persistent_.end(), root->id()) != persistent_.end();
}

void World::registerTemplate(const std::string& path, Builder builder) { templates_[path] = std::move(builder); }

bool World::hasTemplate(const std::string& path) const { return templates_.count(path) > 0; }

// The root gets the last path segment as its name: "ui/popup" gives "popup". If the builder throws
// a std::exception, the error is logged and the partly built tree is still activated and returned,
// so a non-null result does not prove that the builder finished.
Node* World::instantiate(const std::string& path, Node* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::error("World::instantiate: no template at '", path, "'");
        return nullptr;
    }
    std::size_t slash = path.find_last_of('/');
    Node* root = createNode(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    root->constructing_ = true;
    // Registering this same path again would otherwise replace the function object while it runs.
    Builder builder = it->second; // the builder may register templates itself
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::error("World::instantiate: template '", path, "' threw: ", e.what());
    }
    root->constructing_ = false;
    root->refreshSubtree();
    return root;
}

void World::registerScene(int buildIndex, Builder builder) { scenes_[buildIndex] = std::move(builder); }

// Only notes the request. The last valid call in a frame wins, and an unknown index leaves an
// earlier request in place.
void World::loadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        Log::error("World::loadScene: no scene with build index ", buildIndex);
        return;
    }
    pendingScene_ = buildIndex;
}

// The slot is the component's index in the list, which lets unregisterComponent find it without a
// search.
void World::registerComponent(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
}

void World::unregisterComponent(Component* c) {
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        // Leaves a null rather than erasing, because a phase may be walking the list by index and
        // later entries must not shift. flushDestroys closes the holes.
        components_[c->slot_] = nullptr;
        componentsHaveHoles_ = true;
    }
}

std::size_t World::componentCount() const {
    return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(),
                                                  [](Component* c) { return c != nullptr; }));
}

// The mark makes a second call do nothing, so a node is queued once. The queue holds ids because
// deleting a parent may free a queued child first.
void World::queueDestroy(Node* node) {
    if (!node || node->isDestroying()) return;
    node->markDestroying();
    destroyNodes_.push_back(node->id());
}

void World::queueDestroy(Component* component) {
    if (!component || component->isDestroying()) return;
    component->destroying_ = true;
    destroyComponents_.push_back(component->id());
}

void World::runStarts() {
    // The count is fixed up front: components created by a hook wait for the next pass. Indexing
    // also survives the list growing during a hook, where an iterator would not.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->live_ || c->isDestroying()) continue;
        // Set before the call, so a start that throws is not tried again and the component still
        // gets updates.
        c->started_ = true;
        guarded("start", c, [&] { c->start(); });
    }
}

void World::runUpdates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Requires started_, so a component made after runStarts gets no update until a later
        // runStarts has reached it.
        if (!c || !c->started_ || !c->live_ || c->isDestroying()) continue;
        guarded("update", c, [&] { c->update(); });
    }
}

void World::runLateUpdates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->live_ || c->isDestroying()) continue;
        guarded("lateUpdate", c, [&] { c->lateUpdate(); });
    }
}

// Calls the hooks from the top down, a node's own components before its children, and frees
// nothing. Each flag is cleared before its hook runs, so a second visit does not repeat the hook.
// Loops use indexes because a hook may add to these lists.
void World::callDestroyHooks(Node* node) {
    for (std::size_t i = 0; i < node->components_.size(); ++i) {
        Component* c = node->components_[i].get();
        if (c->live_) {
            c->live_ = false;
            scheduler_->stopAll(c);
            guarded("onDisable", c, [&] { c->onDisable(); });
        }
        if (c->awoken_) {
            c->awoken_ = false;
            guarded("onDestroy", c, [&] { c->onDestroy(); });
        }
    }
    for (std::size_t i = 0; i < node->children_.size(); ++i) callDestroyHooks(node->children_[i].get());
}

void World::deleteNode(Node* node) {
    auto& list = node->parent_ ? node->parent_->children_ : roots_;
    // Must come before the erase, which frees the node whose id is read here.
    if (!node->parent_) setPersistent(node, false);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == node; });
    if (it != list.end()) list.erase(it);
}

void World::flushDestroys() {
    // Destroy hooks may destroy more; loop until nothing is left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out so that hooks can queue more without changing the list being
        // walked; those are handled in the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (ObjectId id : components) {
            auto* c = dynamic_cast<Component*>(Object::find(id));
            // Already freed together with its node, or by an earlier hook.
            if (!c) continue;
            if (c->live_) {
                c->live_ = false;
                scheduler_->stopAll(c);
                guarded("onDisable", c, [&] { c->onDisable(); });
            }
            if (c->awoken_) guarded("onDestroy", c, [&] { c->onDestroy(); });
            auto& list = c->node_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (ObjectId id : nodes) {
            auto* n = dynamic_cast<Node*>(Object::find(id));
            if (!n) continue;
            callDestroyHooks(n);
            deleteNode(n);
        }
    }
    if (componentsHaveHoles_) {
        // Closes the gaps while keeping creation order, then renumbers: [A, null, C] becomes [A,
        // C] and C's slot goes from 2 to 1. Without the new slots, unregisterComponent would miss
        // its entry and leave a dangling pointer.
        auto end = std::remove(components_.begin(), components_.end(), nullptr);
        components_.erase(end, components_.end());
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        componentsHaveHoles_ = false;
    }
}

// The first flush frees what this frame destroyed, even with no load pending. The second frees the
// old scene, whose destroy hooks still see the old activeScene_.
void World::endFrame() {
    flushDestroys();
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    // Cleared before any hook or builder runs, so a loadScene call made by one of them is kept for
    // the next endFrame.
    pendingScene_ = -1;
    for (auto& root : roots_)
        if (!isPersistent(root.get())) queueDestroy(root.get());
    flushDestroys();
    activeScene_ = index;
    time_.timeSinceLevelLoad = 0;
    Node* root = createNode("Scene " + std::to_string(index));
    root->constructing_ = true;
    Builder builder = scenes_[index];
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::error("World::loadScene: scene ", index, " threw: ", e.what());
    }
    root->constructing_ = false;
    root->refreshSubtree();
}

} // namespace eng
