/*
 * Converts points between screen pixels, viewport fractions and world units, with the viewport as
 * the middle step in both directions. The screen size and the node's position are read on every
 * call, so results follow a resize or a moved node at once. worldToScreenMatrix() folds the same
 * x/y mapping into one affine map.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace eng {

Camera* Camera::main(World& world) {
    // Roots are tried in world order, so with several tagged cameras the earliest root that holds
    // an active one decides.
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        Node* root = world.root(i);
        if (root->isDestroying()) continue;
        for (Camera* c : root->getAllInChildren<Camera>())
            if (c->isActiveAndEnabled() && c->node().tag == kMainCameraTag) return c;
    }
    return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// With orthographicSize 5 on a 1600x900 screen this is about 17.8 by 10 units.
Vec2 Camera::viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }

Vec3 Camera::screenToViewport(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::viewportToScreen(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::viewportToWorld(Vec3 v) const {
    const Vec3 eye = node().position();
    const Vec2 view = viewSize();
    return {eye.x + (v.x - 0.5f) * view.x, eye.y + (v.y - 0.5f) * view.y, eye.z + v.z};
}

Vec3 Camera::worldToViewport(Vec3 w) const {
    const Vec3 eye = node().position();
    const Vec2 view = viewSize();
    // A zero size would divide by zero; such a camera maps everything to the centre.
    const float vx = view.x != 0 ? (w.x - eye.x) / view.x : 0.0f;
    const float vy = view.y != 0 ? (w.y - eye.y) / view.y : 0.0f;
    return {vx + 0.5f, vy + 0.5f, w.z - eye.z};
}

Vec3 Camera::screenToWorld(Vec3 s) const { return viewportToWorld(screenToViewport(s)); }

Vec3 Camera::worldToScreen(Vec3 w) const { return viewportToScreen(worldToViewport(w)); }

Affine2 Camera::worldToScreenMatrix() const {
    const Vec3 eye = node().position();
    // One scale serves both axes because the aspect ratio cancels the width: size 5 on 900 pixels
    // of height gives 90 pixels per unit.
    const float pixelsPerUnit = orthographicSize != 0 ? pixelHeight() / (2.0f * orthographicSize) : 0.0f;
    // Read from right to left: the eye moves to the origin, units become pixels, then the origin
    // moves to the middle of the screen.
    return Affine2::translation({pixelWidth() * 0.5f, pixelHeight() * 0.5f}) *
           Affine2::scaling({pixelsPerUnit, pixelsPerUnit}) * Affine2::translation({-eye.x, -eye.y});
}

} // namespace eng
