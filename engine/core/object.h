#pragma once
// Base of everything a Ref can point at. Each object gets a generational id in
// a registry, so a stale id finds nothing instead of a dangling pointer.
#include <cstdint>
#include <string>

namespace eng {

struct ObjectId {
    std::uint32_t index = 0;      ///< slot in the registry; 0 is never used
    std::uint32_t generation = 0; ///< bumped each time the slot is reused
    constexpr bool valid() const { return index != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    /// True from destroy() until the object is deleted at the end of the frame.
    bool isDestroying() const { return destroying_; }

    /// The live object with this id, or null.
    static Object* find(ObjectId id);
    /// Number of live objects (for leak checks in tests).
    static std::size_t liveCount();

protected:
    Object();

private:
    friend class Node;
    friend class World;
    ObjectId id_;
    bool destroying_ = false;
};

} // namespace eng
