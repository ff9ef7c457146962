#pragma once
// Render backend for a window without an accelerated renderer: our software renderer draws the
// frame on the CPU, and each frame is copied once into the window's own surface (shared memory
// on X11), with no OpenGL in between. The frame follows the window's drawable size every frame.
// It has no vsync; the frame loop's timer paces it.
#include <memory>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/render_backend.h"

struct SDL_Window;

namespace eng {

class SdlSoftwareWindowBackend final : public IRenderBackend {
public:
    /// Nullptr (with a logged error) when the window has no surface.
    static std::unique_ptr<SdlSoftwareWindowBackend> create(SDL_Window* window);

    int width() const override { return frame_.width(); }
    int height() const override { return frame_.height(); }
    /// Follows the window's drawable size.
    void beginFrame() override;
    void clear(Color color) override { frame_.clear(color); }
    void draw(std::span<const DrawCommand> commands) override { frame_.draw(commands); }
    /// Copies the frame into the window surface (rows flipped, channels in the surface's order).
    void endFrame() override;
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override { return frame_.readPixels(out); }

    const SoftwareRenderBackend& frame() const { return frame_; }
    /// Frames shown so far (for tests).
    int presentedFrames() const { return presented_; }

private:
    SdlSoftwareWindowBackend(SDL_Window* window, int width, int height);

    SDL_Window* window_;
    SoftwareRenderBackend frame_;
    int presented_ = 0;
    bool surfaceMissing_ = false;
};

} // namespace eng
