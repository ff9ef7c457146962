/*
 * Switches and places the colliders that cover the banner strip and the whole screen. The first
 * instance to run Init becomes the shared one. SetSize gives the colliders their dimensions and
 * SetGravity puts the banner pair at the top or bottom using the height stored there, so
 * SetGravity has to follow a size change.
 */
#include "sdk/ui/collider_for_main_camera_games.h"

#include "engine/core/node.h"
#include "sdk/ads/vari_dar.h"

namespace zanu {
namespace {
eng::Ref<ColliderForMainCameraGames> g_instance;

void Switch(eng::Component* c, bool on) {
    if (c) c->node().setActive(on);
}
} // namespace

IColliderForMainCameraGames* ColliderForMainCameraGames::_this() { return g_instance.get(); }
ColliderForMainCameraGames* ColliderForMainCameraGames::_thisBlockers() { return g_instance.get(); }

void ColliderForMainCameraGames::onDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the active
    // one reachable.
    if (g_instance.get() == this) g_instance.reset();
}

void ColliderForMainCameraGames::Init() {
    if (g_instance) return;
    g_instance = eng::Ref<ColliderForMainCameraGames>(this);
    SetBanner(false);
    SetFullScreen(false);
}

void ColliderForMainCameraGames::SetBanner(bool _status) {
    Switch(mh_colliderBanner_2D.get(), _status);
    Switch(mh_colliderBanner_3D.get(), _status);
}

void ColliderForMainCameraGames::SetFullScreen(bool _status) {
    Switch(mh_colliderFullScreen_2D.get(), _status);
    Switch(mh_colliderFullScreen_3D.get(), _status);
}

// Judged by the 2D collider alone; without it the answer is false.
bool ColliderForMainCameraGames::IsFullScreen() const {
    return mh_colliderFullScreen_2D && mh_colliderFullScreen_2D->node().activeSelf();
}

void ColliderForMainCameraGames::SetSize(eng::Vec2 _size) {
    IVariDar* ads = VariDar::_this();
    const float h = ads ? ads->BannerGetHeight() : 0.0f;
    // The height is doubled because SetGravity places the strip in a vertical range of -1 to 1,
    // which is 2 units high. A banner height of 0.1 gives a box 0.2 high; without ads it is 0.
    if (auto* b = mh_colliderBanner_2D.get()) b->size = {_size.x, 2 * h};
    if (auto* b = mh_colliderBanner_3D.get()) b->size = {_size.x, 2 * h, 0};
    if (auto* f = mh_colliderFullScreen_2D.get()) f->size = _size;
    if (auto* f = mh_colliderFullScreen_3D.get()) f->size = {_size.x, _size.y, 0};
}

void ColliderForMainCameraGames::SetGravity(int _eGravity) {
    if (_eGravity < 0 || _eGravity > 5) return;
    const auto g = static_cast<EGravity>(_eGravity);
    // Left and right variants differ only in top or bottom, since the box is centred at x 0.
    // Values that are not a top one go to the bottom.
    const bool top = g == EGravity::TOP || g == EGravity::TOP_LEFT || g == EGravity::TOP_RIGHT;
    auto place = [top](eng::Node& n, float height) {
        const eng::Vec3 p = n.localPosition();
        // Half the height keeps the box against the screen edge. For a height of 0.2 the centre is
        // 0.9 at the top, covering 0.8 to 1, or -0.9 at the bottom.
        n.setLocalPosition({0, top ? 1 - 0.5f * height : 0.5f * height - 1, p.z});
    };
    if (auto* b = mh_colliderBanner_2D.get()) place(b->node(), b->size.y);
    if (auto* b = mh_colliderBanner_3D.get()) place(b->node(), b->size.y);
}

} // namespace zanu
