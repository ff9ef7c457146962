#pragma once
// The game's view of an orthographic camera: its size and the conversions
// between screen pixels (origin bottom-left), viewport (0..1) and world space.
// Screen and viewport z is the distance in front of the camera, as in world z
// minus the camera's z. The engine camera is reached through an adapter.
#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace game {

class ICameraView {
public:
    virtual ~ICameraView() = default;
    /// The camera's scene object (its transform is the camera position).
    virtual eng::Node& viewNode() const = 0;
    /// Half the view height in world units.
    virtual float orthographicSize() const = 0;
    virtual void setOrthographicSize(float size) = 0;
    /// Width / height of the view.
    virtual float aspect() const = 0;
    /// The screen in pixels.
    virtual eng::Vec2 pixelSize() const = 0;

    eng::Vec3 screenToViewport(eng::Vec3 screen) const;
    eng::Vec3 viewportToScreen(eng::Vec3 viewport) const;
    eng::Vec3 viewportToWorld(eng::Vec3 viewport) const;
    eng::Vec3 worldToViewport(eng::Vec3 world) const;
    eng::Vec3 screenToWorld(eng::Vec3 screen) const { return viewportToWorld(screenToViewport(screen)); }
    eng::Vec3 worldToScreen(eng::Vec3 world) const { return viewportToScreen(worldToViewport(world)); }
};

} // namespace game
