#pragma once
// Computes where an object stands when shown and when hidden, from screen
// margins, offsets, the camera size, the safe area and the banner. When the
// screen's metrics or the banner's height change it computes both again from
// the place it was set up at; an object resting at one of them moves along.
#include "engine/core/component.h"
#include "game/toolkit/banner_room.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class objectSizeGetter;

class ObjectPosition : public eng::Component {
public:
    enum class CAMERA_TYPE : int { ui = 0, main = 1 };
    enum class MARGIN_TYPE : int {
        None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4,
        Top_left = 5, Top_right = 6, Bottom_left = 7, Bottom_right = 8, Center = 9
    };
    enum class USING_TYPE : int { allways = 0, outside_x = 1, outside_y = 2, outside_xy = 3, never = 4 };
    enum class VISIBLE_TYPE : int { show = 0, hide = 1 };

    eng::Ref<eng::Node> _transform;
    eng::Ref<objectSizeGetter> script_objectSizeGetter;
    CAMERA_TYPE useCameraType = CAMERA_TYPE::ui;
    MARGIN_TYPE showMarginType = MARGIN_TYPE::None, hideMarginType = MARGIN_TYPE::None;
    USING_TYPE _showUsingType = USING_TYPE::allways, _hideUsingType = USING_TYPE::allways;
    eng::Vec2 showOffset, hideOffset;
    VISIBLE_TYPE startVisibleType = VISIBLE_TYPE::show;
    bool isLocal = false;
    eng::Vec3 showPos, hidePos;

    eng::Vec3 ShowPos() const { return showPos; }
    eng::Vec3 HidePos() const { return hidePos; }
    /// Computes showPos, then hidePos, then places the object where it starts.
    void Init();
    /// Computes both places again for the screen as it is now; an object that stood at
    /// one of them moves to the new one (a moving one is left to its animation).
    void Reanchor();

protected:
    void update() override;

private:
    eng::Node& Transform();
    eng::Vec3 Compute(eng::Vec3 p, bool show);
    eng::Vec3 Margin(MARGIN_TYPE m, eng::Vec3 p, bool show);
    eng::Vec3 Using(eng::Vec3 old, eng::Vec3 computed, bool show) const;
    eng::Vec3 CameraCentre() const;
    void Place(eng::Vec3 from);

    bool isInit_ = false;
    eng::Vec3 anchor_;      ///< the world position Init computed from
    /// The visible size of the camera this object is placed by.
    eng::Vec2 UsedCameraSize() const;
    eng::Vec2 usedCamera_;  ///< the metrics it used
    eng::Rect usedSafeArea_;
    BannerRoom usedBanner_; ///< the ad banner's room: a banner that comes or goes moves edge objects
};

} // namespace game
