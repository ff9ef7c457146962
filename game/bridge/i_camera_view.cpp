/*
 * Converts points between pixels, viewport and world, taking the camera as unrotated. Viewport 0.5
 * is the camera's own position, and z is only shifted, never scaled.
 */
#include "game/bridge/i_camera_view.h"

#include "engine/core/node.h"

namespace game {

eng::Vec3 ICameraView::screenToViewport(eng::Vec3 screen) const {
    const eng::Vec2 px = pixelSize();
    // A screen without size gives 0 instead of a division by zero.
    return {px.x > 0 ? screen.x / px.x : 0.0f, px.y > 0 ? screen.y / px.y : 0.0f, screen.z};
}

eng::Vec3 ICameraView::viewportToScreen(eng::Vec3 viewport) const {
    const eng::Vec2 px = pixelSize();
    return {viewport.x * px.x, viewport.y * px.y, viewport.z};
}

eng::Vec3 ICameraView::viewportToWorld(eng::Vec3 viewport) const {
    const eng::Vec3 c = viewNode().position();
    const float h = orthographicSize();
    const float w = h * aspect();
    // With the camera at x 0 and half width 5, viewport 0.75 gives 2.5.
    return {c.x + (viewport.x * 2 - 1) * w, c.y + (viewport.y * 2 - 1) * h, c.z + viewport.z};
}

eng::Vec3 ICameraView::worldToViewport(eng::Vec3 world) const {
    const eng::Vec3 c = viewNode().position();
    const float h = orthographicSize();
    const float w = h * aspect();
    // The inverse: 2.5 / 5 is 0.5, and (0.5 + 1) / 2 is 0.75.
    return {w > 0 ? ((world.x - c.x) / w + 1) / 2 : 0.0f, h > 0 ? ((world.y - c.y) / h + 1) / 2 : 0.0f,
            world.z - c.z};
}

} // namespace game
