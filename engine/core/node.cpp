/*
 * Keeps the scene tree, its transforms and its active state consistent. Each node is owned by its
 * parent's child list or by the World's root list, and parent_ is a plain pointer back up. Only
 * local transforms are stored; world values are worked out by walking up the parents on each call,
 * so a moved ancestor needs no update below it. A change of active flag or parent ends in
 * refreshSubtree(), which lets every component below re-evaluate whether it is live.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Components first: they may still look at their children while going.
    components_.clear();
    children_.clear();
}

void Node::setLayerRecursive(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->setLayerRecursive(layer);
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

// A node counts as unfinished while it or any ancestor carries the flag.
bool Node::underConstruction() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->constructing_) return true;
    return false;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshSubtree();
}

void Node::refreshSubtree() {
    // Indexes and a fresh size() on each pass keep the loop valid if the list grows while a
    // component is refreshed.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshSubtree();
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Either case would close a loop in the tree: the node would own itself and the walks up
    // parent_ would not end.
    if (parent == this || (parent && parent->isDescendantOf(this))) {
        Log::error("Node::setParent: '", name_, "' cannot become a child of itself or of its descendant");
        return;
    }
    // Read before parent_ changes, since all three are derived from the old chain of ancestors.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing the full entry would delete this very node.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    // Only a former root gets here, and its new parent is not null because equal parents returned
    // earlier.
    if (!parent_) world_->setPersistent(this, false);
    parent_ = parent;
    auto& to = parent ? parent->children_ : world_->roots_;
    to.push_back(std::move(self));

    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        setLossyScale(scale);
    }
    // The new ancestors may differ in active state from the old ones, so the whole subtree is
    // checked again.
    refreshSubtree();
}

std::size_t Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Node* Node::createChild(std::string name) { return world_->createNode(std::move(name), this); }

// Matches one name per level and recurses with the rest. If the first child called "a" has no "b"
// for "a/b", later siblings also called "a" are tried.
Node* Node::find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        if (Node* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Node::findDeep(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findDeep(name)) return found;
    }
    return nullptr;
}

Mat4 Node::localToWorld() const {
    Mat4 m = localMatrix();
    // Each ancestor goes on the left, giving root * ... * parent * local, so the node's own
    // transform acts first.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Node::setPosition(Vec3 p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Solves parent * local = q for local; the conjugate serves as the inverse because rotations have
// unit length.
void Node::setRotation(Quat q) { localRotation_ = parent_ ? parent_->rotation().conjugate() * q : q; }

Vec3 Node::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Node::setLossyScale(Vec3 s) {
    if (!parent_) {
        localScale_ = s;
        return;
    }
    Vec3 p = parent_->lossyScale();
    // A parent scale of 0 cannot be divided out, so that axis gets 0. Otherwise a wanted 3 under a
    // parent scale of 2 stores 1.5.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {div(s.x, p.x), div(s.y, p.y), div(s.z, p.z)};
}

void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer, ownership and registration come before refreshLive(), which may run
    // awake() at once, and that code may already use node().
    raw->node_ = this;
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
    raw->refreshLive();
}

void Node::destroy() { world_->queueDestroy(this); }

// Only sets flags, down the whole subtree; from then on the get() lookups skip these components
// although they still exist.
void Node::markDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->markDestroying();
}

} // namespace eng
