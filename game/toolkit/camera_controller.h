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

    /// Stores `instance`.
    void Init();
    /// The UI camera; when empty, the main camera, which is then stored as the UI camera.
    eng::Camera* GuiCamera();
    eng::Camera* MainCamera() const { return mainCamera.get(); }

    /// World position of one corner of a `cameraSize` rectangle centred at
    /// `cameraPosition` and turned by `cameraAngle` degrees; z 0.
    static eng::Vec3 GetCameraCorner(CAMERA_CORNER corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                     float cameraAngle);
    static eng::Vec3 GetCameraCorner(int corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                     float cameraAngle);

protected:
    void onDestroy() override;
};

} // namespace game
