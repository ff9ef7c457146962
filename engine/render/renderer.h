#pragma once
// Draws a world through a backend: every live camera in increasing depth; for each, every live
// Renderable whose node layer the camera sees, farthest first (larger world z first; equal z in
// creation order), as screen-space quads with alpha blending.
#include <string>
#include <vector>

#include "engine/render/draw_command.h"
#include "engine/render/render_backend.h"

namespace eng {

class Camera;
class World;

class Renderer {
public:
    explicit Renderer(IRenderBackend& backend) : backend_(backend) {}

    /// Begins a frame and draws every camera. The picture can be read (screenshot) until present().
    void render(World& world);
    /// Begins a frame and draws one camera's view alone (a picture of the world without the
    /// cameras over it). The screen size becomes the backend's, as in render().
    void renderCamera(World& world, Camera& camera);
    void present() { backend_.endFrame(); }
    [[nodiscard]] bool screenshot(const std::string& path) { return backend_.saveScreenshot(path); }

    IRenderBackend& backend() { return backend_; }
    /// Quads drawn by the last render() (all cameras).
    std::size_t lastCommandCount() const { return lastCommandCount_; }

private:
    void drawCameras(World& world, const std::vector<Camera*>& cameras);
    IRenderBackend& backend_;
    std::vector<DrawCommand> commands_;
    std::size_t lastCommandCount_ = 0;
};

} // namespace eng
