#pragma once
// Weak reference to a Node, a Component or an interface a component implements.
// Reads as null once the target has been deleted.
#include "engine/core/object.h"

namespace eng {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        if (!target) {
            id_ = {};
            return;
        }
        const Object* object = dynamic_cast<const Object*>(target);
        id_ = object ? object->id() : ObjectId{};
    }

    T* get() const { return dynamic_cast<T*>(Object::find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Alive and not being destroyed this frame.
    bool alive() const {
        Object* o = Object::find(id_);
        return o && !o->isDestroying();
    }
    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};

} // namespace eng
