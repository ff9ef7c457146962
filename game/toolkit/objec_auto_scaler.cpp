/*
 * Computes a shrink factor from the main camera's aspect once, on awake, so the camera controller
 * must have published itself by then; otherwise the object keeps its scale.
 */
#include "game/toolkit/objec_auto_scaler.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_position.h"

namespace game {

float ObjecAutoScaler::ScaleFor(float aspect) {
    // An aspect of 0.5 gives t = -0.0625 / -0.1125 = 0.56 and a factor of 0.86.
    const float t = std::clamp((aspect - 0.5625f) / -0.1125f, 0.0f, 1.0f);
    return 1 - 0.25f * t;
}

void ObjecAutoScaler::awake() {
    const CameraController* cameras = CameraController::instance.get();
    const eng::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    if (!camera) return;
    const float f = ScaleFor(camera->aspect());
    if (f == 1.0f) return;
    node().setLocalScale({f, f, f});
    if (ObjectPosition* position = script_ObjectPosition.get()) position->showOffset = position->showOffset * f;
}

} // namespace game
