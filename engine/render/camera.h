#pragma once
// An orthographic camera on a node. It sees orthographicSize world units above and below its
// node's position and aspect × that to the sides, aspect being the screen's width / height.
// Screen coordinates are pixels from the bottom-left corner; viewport coordinates run 0..1.
// The camera's rotation is not used (the game is flat). The z of a screen or viewport point is
// the distance in front of the camera, as world z minus the camera's z.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine2.h"

namespace eng {

class World;

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    /// Cameras draw in increasing depth: larger depth draws later, on top.
    float depth = 0.0f;
    /// Bit n set: nodes on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// The node tag that marks the world's main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";
    /// The world's main camera: the first active one on a node tagged kMainCameraTag, or null.
    static Camera* main(World& world);

    static std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    bool seesLayer(int layer) const { return (cullingMask & layerBit(layer)) != 0; }

    /// Screen width / height in pixels.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// World units visible across and up.
    Vec2 viewSize() const;

    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;

    /// World x/y to screen pixels, the map the Renderer draws with.
    Affine2 worldToScreenMatrix() const;
};

} // namespace eng
