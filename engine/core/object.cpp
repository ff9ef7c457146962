/*
 * Gives each object an index and generation, and resolves such ids back to pointers. The
 * constructor takes a freed slot or appends one, and the destructor empties it and offers it for
 * reuse.
 */
#include "engine/core/object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// Objects live on the main thread; the registry is not locked.
std::vector<Slot>& slots() {
    // Starts with one unused slot, so index 0 stays free to mean "no object".
    static std::vector<Slot> s(1);
    return s;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
std::size_t g_live = 0;
} // namespace

Object::Object() {
    auto& s = slots();
    std::uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = this;
    // Outdates earlier ids: after slot 5 is reused, {5, 1} finds nothing and {5, 2} finds the new
    // object.
    s[index].generation += 1;
    id_ = {index, s[index].generation};
    ++g_live;
}

Object::~Object() {
    auto& s = slots();
    s[id_.index].object = nullptr;
    freeSlots().push_back(id_.index);
    --g_live;
}

Object* Object::find(ObjectId id) {
    if (!id.valid()) return nullptr;
    auto& s = slots();
    if (id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return g_live; }

} // namespace eng
