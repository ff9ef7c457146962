#pragma once
// Holds the scene's two cameras: the main camera of the game world and the
// camera of the user interface.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

enum class CAMERA_CORNER : int { top_left = 0, top_right = 1, bottom_left = 2, bottom_right = 3 };

class CameraController : public eng::Component {
public:
    static eng::Ref<CameraController> instance;
    /// The layer that only the UI camera draws (buttons, panels, the fade cover).
    static constexpr int kUiLayer = 5;

    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Camera> guiCamera;
    eng::Ref<eng::Node> mainCameraTransform;
    eng::Ref<eng::Node> guiCameraTransform;
    /// Screens narrower than 4:3 widen both cameras' view to a 4:3 width (taller views)
    /// instead of cutting the world's sides: the game sets it, plain scenes keep 2 units.
    bool isFitNarrowScreens = false;
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;

    /// Stores `instance`.
    void Init();
    /// The UI camera; when empty, the world's main camera (eng::Camera::main), which is then
    /// stored as the UI camera.
    eng::Camera* GuiCamera();
    eng::Camera* MainCamera() const { return mainCamera.get(); }
    /// The cameras' half-height on this screen: 1, or more on a screen narrower than 4:3
    /// with isFitNarrowScreens, so that a 4:3 width (2.67 units) stays in view.
    float FittedHalfHeight() const;
    /// Gives both cameras the fitted half-height (called when the screen size changes); the
    /// main camera's takes the banner's room in as well.
    void FitToScreen();
    /// The main camera's half-height: the fitted one, widened while a banner shows so that the
    /// world view the levels are made for lies whole above (or below) the banner.
    float MainHalfHeight() const;
    /// A level starts: the main camera at the world's centre, moved by the banner's room.
    void PlaceMainCameraForLevel();

    /// World position of one corner of a `cameraSize` rectangle centred at
    /// `cameraPosition` and turned by `cameraAngle` degrees; z 0.
    static eng::Vec3 GetCameraCorner(CAMERA_CORNER corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                     float cameraAngle);
    static eng::Vec3 GetCameraCorner(int corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                     float cameraAngle);

protected:
    /// Notices a new screen size even when nothing else reads the screen metrics, and a banner
    /// that came, went or changed its height.
    void update() override;
    void onDestroy() override;

private:
    /// How far the main camera's centre lies from the world's centre for the banner's room.
    float MainOffsetY() const;
    void FollowBanner();

    float bannerShare_ = 0; ///< the banner room the main camera is fitted to
    bool bannerTop_ = false;
};

} // namespace game
