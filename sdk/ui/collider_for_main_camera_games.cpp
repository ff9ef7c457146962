/*
 * Keeps a pair of 2D and 3D box colliders over the banner strip and another over the whole screen,
 * and answers from them whether a touch is blocked and how much room the banner takes. Init
 * registers the shared instance that the static accessors return. The strip's rectangle has two
 * sources: SetBannerArea takes it from the caller, while SetDeviceBanner derives it from the
 * reported height, the screen width and the edge in m_isTop. m_isDeviceBanner records which source
 * is in force, so size and gravity changes recompute the slot only for a device banner.
 */
#include "sdk/ui/collider_for_main_camera_games.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/ui/layouts.h"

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
    // Destroying an instance that never got registered must not drop the registered one.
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

bool ColliderForMainCameraGames::IsFullScreen() const {
    return mh_colliderFullScreen_2D && mh_colliderFullScreen_2D->node().activeSelf();
}

void ColliderForMainCameraGames::SetSize(eng::Vec2 _size) {
    m_screenWidth = _size.x;
    IVariDar* ads = VariDar::_this();
    const float h = ads ? ads->BannerGetHeight() : 0.0f;
    // The view is 2 units tall, so a height share of 0.1 becomes 0.2 units.
    if (auto* b = mh_colliderBanner_2D.get()) b->size = {_size.x, 2 * h};
    if (auto* b = mh_colliderBanner_3D.get()) b->size = {_size.x, 2 * h, 0};
    if (auto* f = mh_colliderFullScreen_2D.get()) f->size = _size;
    if (auto* f = mh_colliderFullScreen_3D.get()) f->size = {_size.x, _size.y, 0};
    // The own banner lays itself out after the blockers and sets its area again.
    if (m_isDeviceBanner) PlaceDeviceSlot();
}

void ColliderForMainCameraGames::SetBannerArea(eng::Vec2 _center, eng::Vec2 _size) {
    // Cleared so that a later SetSize or SetGravity does not put the device slot over this
    // rectangle.
    m_isDeviceBanner = false;
    m_isTop = _center.y > 0;
    PlaceBanner(_center, _size);
}

void ColliderForMainCameraGames::PlaceBanner(eng::Vec2 _center, eng::Vec2 _size) {
    // The z is kept, since it decides that the blockers lie behind the panels.
    auto place = [&](eng::Node& n) { n.setLocalPosition({_center.x, _center.y, n.localPosition().z}); };
    if (auto* b = mh_colliderBanner_2D.get()) {
        b->size = _size;
        b->offset = {};
        place(b->node());
    }
    if (auto* b = mh_colliderBanner_3D.get()) {
        b->size = {_size.x, _size.y, 0};
        place(b->node());
    }
}

void ColliderForMainCameraGames::SetDeviceBanner(bool _status) {
    if (!_status) {
        // If SetBannerArea has taken the strip over in the meantime, the flag is already false and
        // the own banner's colliders stay on.
        if (m_isDeviceBanner) SetBanner(false);
        m_isDeviceBanner = false;
        return;
    }
    PlaceDeviceSlot();
    m_isDeviceBanner = true;
    SetBanner(true);
}

void ColliderForMainCameraGames::PlaceDeviceSlot() {
    IVariDar* ads = VariDar::_this();
    const float h = ads ? 2 * ads->BannerGetHeight() : 0.0f; // a share of the screen: 2 units tall
    const ILayout* l = Layouts::_this();
    const float width = l ? l->_screenFullSize().x : m_screenWidth;
    const bool top = m_isTop;
    // With h = 0.2 the centre is at y = 0.9 for the top edge, covering 0.8 to 1, and at -0.9 for
    // the bottom edge.
    PlaceBanner({0, top ? 1 - 0.5f * h : 0.5f * h - 1}, {width, h});
}

bool ColliderForMainCameraGames::Blocks(eng::Vec2 _screenPoint) const {
    const ILayout* l = Layouts::_this();
    const eng::Camera* camera = l ? l->_camera() : nullptr;
    if (!camera) return false;
    const eng::Vec2 p = camera->screenToWorld({_screenPoint.x, _screenPoint.y, 0}).xy();
    // Testing the 2D colliders is enough, as each 3D twin is switched together with its 2D one and
    // given the same width and height.
    for (const eng::BoxCollider2D* c : {mh_colliderBanner_2D.get(), mh_colliderFullScreen_2D.get()})
        if (c && c->node().activeInHierarchy() && c->overlapPoint(p)) return true;
    return false;
}

float ColliderForMainCameraGames::BannerRoomShare() const {
    const float now = _bannerShare();
    // Remembered on each call that finds the strip on. If it was 0.1, the result stays 0.1 while
    // the next banner loads and drops to 0 when none is loading; before any banner has been seen
    // it is 0.
    if (now > 0) return m_lastShare = now;
    const ScenarioBanner* banner = ScenarioBanner::_this();
    const bool nextLoading = banner && banner->_isStartered() && !banner->_isPause() &&
                             banner->_adUnitLoader()._eAdUnitStatus() == EAdUnitStatus::_LOADING;
    return nextLoading ? m_lastShare : 0.0f;
}

float ColliderForMainCameraGames::_bannerShare() const {
    const eng::BoxCollider2D* b = mh_colliderBanner_2D.get();
    // Halved to turn units of the 2-unit view into a share: a strip 0.2 tall gives 0.1.
    return b && b->node().activeInHierarchy() ? 0.5f * b->size.y : 0.0f;
}

void ColliderForMainCameraGames::SetGravity(int _eGravity) {
    // Checked before the cast, so an out-of-range number changes neither the edge nor the
    // colliders.
    if (_eGravity < 0 || _eGravity > 5) return;
    const auto g = static_cast<EGravity>(_eGravity);
    const bool top = g == EGravity::TOP || g == EGravity::TOP_LEFT || g == EGravity::TOP_RIGHT;
    m_isTop = top;
    auto place = [top](eng::Node& n, float height) {
        const eng::Vec3 p = n.localPosition();
        n.setLocalPosition({0, top ? 1 - 0.5f * height : 0.5f * height - 1, p.z});
    };
    if (auto* b = mh_colliderBanner_2D.get()) place(b->node(), b->size.y);
    if (auto* b = mh_colliderBanner_3D.get()) place(b->node(), b->size.y);
    // The loops above keep the current strip height; a device slot is also given the height and
    // width reported now.
    if (m_isDeviceBanner) PlaceDeviceSlot();
}

} // namespace zanu
