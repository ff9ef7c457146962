/*
 * Places an object against the edges, a corner or the centre of a camera's view, with one position
 * for shown and one for hidden. Init records the starting world position as the anchor, and Place
 * runs Compute twice: Margin works out the raw coordinates and Using picks, per axis, between
 * those and the old ones. From then on update compares the screen metrics with those Place stored
 * and calls Reanchor on a difference. Local objects bypass all this and only add their offsets.
 */
#include "game/toolkit/object_position.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/useful_features.h"

namespace game {

eng::Node& ObjectPosition::Transform() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return *_transform;
}

// A UI object without a GUI camera transform falls back to the main camera; with no controller the
// centre is the origin.
eng::Vec3 ObjectPosition::CameraCentre() const {
    CameraController* cc = CameraController::instance.get();
    if (!cc) return {};
    if (useCameraType == CAMERA_TYPE::ui && cc->guiCameraTransform) return cc->guiCameraTransform->position();
    if (cc->mainCameraTransform) return cc->mainCameraTransform->position();
    if (eng::Camera* cam = cc->MainCamera()) return cam->node().position();
    return {};
}

void ObjectPosition::Init() {
    if (isLocal) {
        // The offsets are added to the current local position, so a second Init would add them
        // again. isInit_ stays false here, which keeps update and Reanchor away from local
        // objects.
        const eng::Vec3 l = Transform().localPosition();
        showPos = {l.x + showOffset.x, l.y + showOffset.y, 0};
        hidePos = {l.x + hideOffset.x, l.y + hideOffset.y, 0};
        Transform().setLocalPosition(startVisibleType == VISIBLE_TYPE::show ? showPos : hidePos);
        return;
    }
    // Must be read before the final setPosition, since every later recomputation starts from this
    // place and not from the placed one.
    anchor_ = Transform().position();
    Place(anchor_);
    isInit_ = true;
    Transform().setPosition(startVisibleType == VISIBLE_TYPE::show ? showPos : hidePos);
}

namespace {
/// A shown object keeps this much more than the banner's drawn height from it.
constexpr float kBannerClearance = 1.025f;
} // namespace

eng::Vec2 ObjectPosition::UsedCameraSize() const {
    // The main camera's view is widened beside a banner; the UI camera's is not.
    CameraController* cc = CameraController::instance.get();
    if (useCameraType == CAMERA_TYPE::ui && cc)
        if (eng::Camera* gui = cc->GuiCamera()) return gui->viewSize();
    return UsefulFeatures::CameraSize();
}

void ObjectPosition::Place(eng::Vec3 from) {
    usedCamera_ = UsedCameraSize();
    usedSafeArea_ = UsefulFeatures::SafeAres();
    usedBanner_ = BannerRoom::Current();
    // The order matters: hidePos starts from showPos, so an axis the hide margin leaves alone
    // keeps its shown coordinate.
    showPos = Compute(from, true);
    hidePos = Compute(showPos, false);
}

void ObjectPosition::update() {
    if (isInit_ && !isLocal &&
        (UsedCameraSize() != usedCamera_ || UsefulFeatures::SafeAres() != usedSafeArea_ ||
         !(BannerRoom::Current() == usedBanner_)))
        Reanchor();
}

void ObjectPosition::Reanchor() {
    if (!isInit_ || isLocal) return;
    const eng::Vec3 at = Transform().position();
    auto near = [&](eng::Vec3 p) { return std::fabs(at.x - p.x) < 1e-4f && std::fabs(at.y - p.y) < 1e-4f; };
    // Tested before Place overwrites both positions. If they coincide, the object counts as shown.
    const bool wasShown = near(showPos), wasHidden = !wasShown && near(hidePos);
    Place(anchor_);
    if (wasShown) Transform().setPosition({showPos.x, showPos.y, at.z});
    else if (wasHidden) Transform().setPosition({hidePos.x, hidePos.y, at.z});
}

eng::Vec3 ObjectPosition::Compute(eng::Vec3 p, bool show) {
    const MARGIN_TYPE m = show ? showMarginType : hideMarginType;
    // The horizontal pass takes the vertical result as input, so both axes are set; Using then
    // compares once with the original point.
    auto corner = [&](MARGIN_TYPE vertical, MARGIN_TYPE horizontal) {
        const eng::Vec3 v = Margin(vertical, p, show);
        return Using(p, Margin(horizontal, v, show), show);
    };
    switch (m) {
    case MARGIN_TYPE::Top_left: return corner(MARGIN_TYPE::Top, MARGIN_TYPE::Left);
    case MARGIN_TYPE::Top_right: return corner(MARGIN_TYPE::Top, MARGIN_TYPE::Right);
    case MARGIN_TYPE::Bottom_left: return corner(MARGIN_TYPE::Bottom, MARGIN_TYPE::Left);
    case MARGIN_TYPE::Bottom_right: return corner(MARGIN_TYPE::Bottom, MARGIN_TYPE::Right);
    default: return Using(p, Margin(m, p, show), show);
    }
}

eng::Vec3 ObjectPosition::Margin(MARGIN_TYPE m, eng::Vec3 p, bool show) {
    const eng::Vec2 o = show ? showOffset : hideOffset;
    // The sign selects the side of the box that is measured and turns the offset inwards or
    // outwards. Left edge, centre 0, W 10, a centred box 2 wide, offset 0.5: shown x is -5 + 1 +
    // 0.5 = -3.5, hidden x is -5 - 1 - 0.5 = -6.5.
    const float s = show ? -1.0f : 1.0f;
    const eng::Vec3 c = CameraCentre();
    const eng::Vec2 size = UsedCameraSize();
    const float W = size.x, H = size.y;
    // A shown object at the banner's edge stands clear of the banner as drawn.
    const BannerRoom banner = BannerRoom::Current();
    // With a share of 0.1 and H 10 the lift is 1.025; a hidden object gets none.
    const float bannerLift = show ? kBannerClearance * banner.share * H : 0.0f;
    objectSizeGetter* g = script_objectSizeGetter.get();
    if (!g && m != MARGIN_TYPE::None && m != MARGIN_TYPE::Center) {
        eng::Log::error("ObjectPosition '", node().name(), "': margin needs a size box");
        return p;
    }
    const bool landscape = UsefulFeatures::ScreenOrientation() == SCREEN_ORIENTATION::landscape_left;
    eng::Vec3 r = p;
    switch (m) {
    case MARGIN_TYPE::Left:
        r.x = c.x - W / 2 + g->GetLocalDistance(s, 0).x - s * o.x;
        if (show && landscape) r.x += UsefulFeatures::SafeAres().x;
        break;
    case MARGIN_TYPE::Right:
        r.x = c.x + W / 2 - g->GetLocalDistance(s, 0).x + s * o.x;
        if (show && landscape) r.x -= UsefulFeatures::SafeAres().x;
        break;
    case MARGIN_TYPE::Top:
        r.y = c.y + H / 2 - g->GetLocalDistance(0, s).y + s * o.y;
        if (banner.top) r.y -= bannerLift;
        break;
    case MARGIN_TYPE::Bottom:
        r.y = c.y - H / 2 + g->GetLocalDistance(0, s).y - s * o.y;
        if (!banner.top) r.y += bannerLift;
        break;
    case MARGIN_TYPE::Center:
        // The offset is added as it stands, without the sign flip the edges use.
        r.x = c.x + o.x;
        r.y = c.y + o.y;
        break;
    default: break;
    }
    return r;
}

eng::Vec3 ObjectPosition::Using(eng::Vec3 old, eng::Vec3 computed, bool show) const {
    const USING_TYPE u = show ? _showUsingType : _hideUsingType;
    if (u == USING_TYPE::allways) return computed;
    if (u == USING_TYPE::never) return old;
    const eng::Vec3 c = CameraCentre();
    // A shown object is only pulled inwards; a hidden one never comes nearer than it was.
    auto keepOld = [&](float n, float o, float centre) {
        // Shown, centre 0, old 3, computed 4: 4 is farther out, so 3 stays. Hidden, the same
        // numbers give 4, while a computed 2 would leave 3.
        const float dn = std::fabs(n - centre), dov = std::fabs(o - centre);
        return show ? dn > dov : dn < dov;
    };
    eng::Vec3 r = computed;
    if ((u == USING_TYPE::outside_x || u == USING_TYPE::outside_xy) && keepOld(computed.x, old.x, c.x)) r.x = old.x;
    if ((u == USING_TYPE::outside_y || u == USING_TYPE::outside_xy) && keepOld(computed.y, old.y, c.y)) r.y = old.y;
    return r;
}

} // namespace game
