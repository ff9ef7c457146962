#include "game/toolkit/camera_controller.h"

#include <cmath>

namespace game {

eng::Ref<CameraController> CameraController::instance;

void CameraController::Init() { instance = eng::Ref<CameraController>(this); }

void CameraController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

eng::Camera* CameraController::GuiCamera() {
    if (!guiCamera && mainCamera) {
        guiCamera = mainCamera;
        if (!guiCameraTransform) guiCameraTransform = mainCameraTransform;
    }
    return guiCamera.get();
}

eng::Vec3 CameraController::GetCameraCorner(CAMERA_CORNER corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                            float cameraAngle) {
    return GetCameraCorner(static_cast<int>(corner), cameraSize, cameraPosition, cameraAngle);
}

eng::Vec3 CameraController::GetCameraCorner(int corner, eng::Vec2 cameraSize, eng::Vec2 cameraPosition,
                                            float cameraAngle) {
    if (corner < 0 || corner > 3) return eng::Vec3::zero();
    const float a = cameraAngle * eng::kDeg2Rad;
    const float w = cameraSize.x / 2, h = cameraSize.y / 2;
    const bool right = corner == 1 || corner == 3;
    const bool top = corner == 0 || corner == 1;
    eng::Vec2 p = cameraPosition;
    const eng::Vec2 across{w * std::cos(a), w * std::sin(a)};
    p = right ? p + across : p - across;
    const float up = top ? a + eng::kPi / 2 : a - eng::kPi / 2;
    p += eng::Vec2{h * std::cos(up), h * std::sin(up)};
    return {p.x, p.y, 0};
}

} // namespace game
