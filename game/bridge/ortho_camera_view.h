#pragma once
// A camera view that is only numbers: an orthographic size and a screen size
// in pixels. Used where no drawing camera is needed (tests, headless maths).
#include "engine/core/component.h"
#include "game/bridge/i_camera_view.h"

namespace game {

class OrthoCameraView : public eng::Component, public ICameraView {
public:
    float size = 1;
    eng::Vec2 screenPixels{720, 1280};

    eng::Node& viewNode() const override { return node(); }
    float orthographicSize() const override { return size; }
    void setOrthographicSize(float s) override { size = s; }
    float aspect() const override { return screenPixels.y > 0 ? screenPixels.x / screenPixels.y : 1.0f; }
    eng::Vec2 pixelSize() const override { return screenPixels; }
};

} // namespace game
