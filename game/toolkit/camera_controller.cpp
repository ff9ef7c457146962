/*
 * Sizes both cameras for narrow screens and makes extra room for the ad banner in the main one
 * only. Each update compares the current BannerRoom with bannerShare_ and bannerTop_, the stored
 * state from which MainHalfHeight and MainOffsetY are computed. The fitted height depends on the
 * screen's aspect and not on the camera's present size, so repeated fitting does not add up.
 */
#include "game/toolkit/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/toolkit/banner_room.h"
#include "game/toolkit/useful_features.h"

namespace game {

eng::Ref<CameraController> CameraController::instance;

void CameraController::Init() { instance = eng::Ref<CameraController>(this); }

void CameraController::onDestroy() {
    // A newer controller may have taken over `instance` already; only the current holder clears
    // it.
    if (instance.get() == this) instance.reset();
}

void CameraController::update() {
    (void)UsefulFeatures::CameraSize();
    FollowBanner();
}

// With a fitted half-height of 1 and a share of 0.2 this gives 1 / 0.8 = 1.25: of 2.5 units in
// view the banner takes 0.5, leaving the full 2.
float CameraController::MainHalfHeight() const { return FittedHalfHeight() / (1 - bannerShare_); }

float CameraController::MainOffsetY() const {
    // The view's far edge stays where it was; the near edge moves past the banner.
    const float grow = MainHalfHeight() - FittedHalfHeight();
    // In that example grow is 0.25. A bottom banner puts the centre at y -0.25, so the view spans
    // -1.5 to 1 and the banner covers -1.5 to -1.
    return bannerTop_ ? grow : -grow;
}

void CameraController::PlaceMainCameraForLevel() {
    eng::Camera* cam = mainCamera.get();
    if (!cam) return;
    cam->orthographicSize = MainHalfHeight();
    eng::Node& n = cam->node();
    n.setPosition({0, MainOffsetY(), n.position().z});
}

void CameraController::FollowBanner() {
    if (!isFitNarrowScreens) return; // plain scenes keep their view
    const BannerRoom room = BannerRoom::Current();
    if (room.share == bannerShare_ && room.top == bannerTop_) return;
    eng::Camera* cam = mainCamera.get();
    // Has to be read before the new room is stored, because MainOffsetY computes from those two
    // fields.
    const float before = MainOffsetY();
    bannerShare_ = room.share;
    bannerTop_ = room.top;
    if (!cam) return;
    cam->orthographicSize = MainHalfHeight();
    // Moved by the change only: a level may have moved the camera along x (or y) itself.
    eng::Node& n = cam->node();
    const eng::Vec3 p = n.position();
    n.setPosition({p.x, p.y + MainOffsetY() - before, p.z});
    UsefulFeatures::ResetCache(); // the view's size changed: positions are measured again
}

float CameraController::FittedHalfHeight() const {
    const eng::Camera* cam = mainCamera.get();
    if (!isFitNarrowScreens || !cam) return 1;
    // A square screen, aspect 1, gets 1.333, which makes the view 2.667 wide; at 16:9 the quotient
    // is 0.75 and the minimum of 1 holds.
    return std::max(1.0f, kNarrowestAspect / cam->aspect());
}

void CameraController::FitToScreen() {
    if (!isFitNarrowScreens) return;
    const float half = FittedHalfHeight();
    if (eng::Camera* m = mainCamera.get()) m->orthographicSize = MainHalfHeight();
    if (eng::Camera* g = guiCamera.get()) g->orthographicSize = half;
}

eng::Camera* CameraController::GuiCamera() {
    if (!guiCamera)
        if (eng::Camera* platformMain = eng::Camera::main(node().world())) {
            guiCamera = eng::Ref<eng::Camera>(platformMain);
            if (!guiCameraTransform) guiCameraTransform = eng::Ref<eng::Node>(&platformMain->node());
        }
    return guiCamera.get();
}

eng::Vec3 CameraController::GetCameraCorner(CAMERA_CORNER corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                            float cameraAngle) {
    return GetCameraCorner(static_cast<int>(corner), cameraSize, cameraPosition, cameraAngle);
}

eng::Vec3 CameraController::GetCameraCorner(int corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                            float cameraAngle) {
    // An index outside 0 to 3 yields the zero vector, which cannot be told from a real corner at
    // the origin.
    if (corner < 0 || corner > 3) return eng::Vec3::zero();
    const float a = cameraAngle * eng::kDeg2Rad;
    const float w = cameraSize.x / 2, h = cameraSize.y / 2;
    const bool right = corner == 1 || corner == 3;
    const bool top = corner == 0 || corner == 1;
    eng::Vec2 p = cameraPosition;
    // Steps half the width along the turned x axis, then half the height at right angles to it.
    // For size 4 by 2 at the origin, turned 90 degrees, the top right corner goes to (0, 2) and
    // then to (-1, 2).
    const eng::Vec2 across{w * std::cos(a), w * std::sin(a)};
    p = right ? p + across : p - across;
    const float up = top ? a + eng::kPi / 2 : a - eng::kPi / 2;
    p += eng::Vec2{h * std::cos(up), h * std::sin(up)};
    return {p.x, p.y, 0};
}

} // namespace game
