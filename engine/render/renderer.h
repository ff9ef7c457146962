#pragma once
// Draws a world through a backend: every live camera in increasing depth; for each, every live
// Renderable whose node layer the camera sees, farthest first (larger world z first; equal z in
// creation order), as screen-space quads with alpha blending.
#include <string>
#include <vector>

#include "engine/render/draw_command.h"
#include "engine/render/render_backend.h"

namespace eng {

class World;

class Renderer {
public:
    explicit Renderer(IRenderBackend& backend) : backend_(backend) {}

    /// Begins a frame and draws every camera. The picture can be read (screenshot) until present().
    void render(World& world);
    void present() { backend_.endFrame(); }
    [[nodiscard]] bool screenshot(const std::string& path) { return backend_.saveScreenshot(path); }

    IRenderBackend& backend() { return backend_; }
    /// Quads drawn by the last render() (all cameras).
    std::size_t lastCommandCount() const { return lastCommandCount_; }

private:
    IRenderBackend& backend_;
    std::vector<DrawCommand> commands_;
    std::size_t lastCommandCount_ = 0;
};

} // namespace eng
