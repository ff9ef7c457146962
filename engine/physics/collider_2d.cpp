/*
 * Numbers colliders in creation order and keeps trigger contacts two-sided: a pair is recorded on
 * both colliders, so one that goes away also removes itself from the other's list.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <atomic>

#include "engine/physics/physics_2d.h"

namespace eng {

namespace detail {
std::uint64_t nextColliderOrder() {
    static std::atomic<std::uint64_t> counter{0};
    // The first number is 1; the atomic increment keeps numbers distinct across threads.
    return ++counter;
}
} // namespace detail

Collider2D::Collider2D() : order_(detail::nextColliderOrder()) {}

Collider2D::~Collider2D() {
    // Normally onDisable has ended every contact; drop what is left silently.
    for (const Ref<Collider2D>& ref : contacts_)
        if (Collider2D* other = ref.get()) {
            auto& list = other->contacts_;
            list.erase(std::remove(list.begin(), list.end(), Ref<Collider2D>(this)), list.end());
        }
}

std::vector<Collider2D*> Collider2D::contacts() const {
    std::vector<Collider2D*> out;
    for (const Ref<Collider2D>& ref : contacts_)
        if (Collider2D* other = ref.get()) out.push_back(other);
    return out;
}

void Collider2D::onDisable() { Physics2D::endContacts(*this); }

} // namespace eng
