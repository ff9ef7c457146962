#pragma once
// Scene object: name, layer, active flag, transform, children and components.
// A node owns its children and components. Rotation is kept as a quaternion;
// Euler angles are degrees, applied z first, then x, then y.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class World;

class Node : public Object {
public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    /// Sets the layer of this node and every descendant.
    void setLayerRecursive(int layer);
    std::string tag;

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- hierarchy
    Node* parent() const { return parent_; }
    /// Moves this node under `parent` (null: a scene root). With
    /// `keepWorld` the world position, rotation and scale stay as they were.
    void setParent(Node* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return children_[i].get(); }
    std::size_t siblingIndex() const;
    /// Creates a child node (active, identity transform, the parent's layer).
    Node* createChild(std::string name);
    /// Direct child by name, or a path "a/b/c".
    Node* find(const std::string& path) const;
    /// First descendant with this name (depth-first).
    Node* findDeep(const std::string& name) const;
    bool isDescendantOf(const Node* ancestor) const;
    World& world() const { return *world_; }

    // --- local transform
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEuler() const { return localRotation_.toEuler(); }
    void setLocalEuler(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    // --- world transform
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 euler() const { return rotation().toEuler(); }
    void setEuler(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// Product of the local scales up the chain (rotation's shear ignored).
    Vec3 lossyScale() const;
    void setLossyScale(Vec3 s);
    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
    void translate(Vec3 delta) { localPosition_ += delta; }

    // --- components
    /// Adds a component. Awake and onEnable run at once when the node is
    /// active (or when the template that is being built finishes).
    template <class T, class... A> T* add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T> T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    /// This node first, then descendants depth-first.
    template <class T> T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    /// This node first, then its ancestors.
    template <class T> T* getInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->get<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

    /// Deferred to the end of the frame; this node, its children and their
    /// components get no further steps from now on.
    void destroy();

private:
    friend class World;
    friend class Component;
    Node(World& world, std::string name);
    void attach(std::unique_ptr<Component> c);
    void refreshSubtree();
    bool underConstruction() const;
    void markDestroying();
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
        for (const auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool constructing_ = false; ///< a template builder is still filling it
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

template <class T> T* Component::get() const { return node_->get<T>(); }
template <class T> T* Component::getInChildren(bool includeInactive) const {
    return node_->getInChildren<T>(includeInactive);
}
template <class T> T* Component::getInParent() const { return node_->getInParent<T>(); }

} // namespace eng
