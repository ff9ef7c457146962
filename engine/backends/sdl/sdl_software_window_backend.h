#pragma once
// Render backend for a window without an accelerated renderer: our software renderer draws the
// frame on the CPU, and each frame is copied once into the window's own surface (shared memory
// on X11), with no OpenGL in between. The frame follows the window's drawable size every frame.
// It has no vsync; the frame loop's timer paces it.
//
// By default only what changed is redrawn (RedrawMode::Changed) and only the changed rectangles
// are converted and shown (SDL_UpdateWindowSurfaceRects); the whole surface goes up after a
// resize, a new surface, or when the window system says the window was uncovered.
#include <memory>

#include "engine/backends/headless/software_presenter_backend.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace eng {

class SdlSoftwareWindowBackend final : public SoftwarePresenterBackend {
public:
    /// Nullptr (with a logged error) when the window has no surface.
    static std::unique_ptr<SdlSoftwareWindowBackend> create(SDL_Window* window);
    ~SdlSoftwareWindowBackend() override;
    SdlSoftwareWindowBackend(const SdlSoftwareWindowBackend&) = delete;
    SdlSoftwareWindowBackend& operator=(const SdlSoftwareWindowBackend&) = delete;

    /// Follows the window's drawable size.
    void beginFrame() override;
    /// Finishes the frame and copies what changed into the window surface (rows flipped,
    /// channels in the surface's order).
    void endFrame() override;

    /// Frames shown so far (for tests).
    int presentedFrames() const { return presented_; }
    /// Surface pixels the last shown frame converted (for tests and measurements).
    long lastPresentedPixels() const { return lastPresentedPixels_; }

private:
    SdlSoftwareWindowBackend(SDL_Window* window, int width, int height);
    static int watchWindowEvents(void* self, SDL_Event* event);

    SDL_Window* window_;
    int presented_ = 0;
    bool surfaceMissing_ = false;
    /// The surface the last frame went to; another one (after a resize) gets the whole frame.
    SDL_Surface* shownSurface_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    /// Set from SDL's event watch when the window needs all of its pixels again.
    bool exposed_ = false;
    long lastPresentedPixels_ = 0;
};

} // namespace eng
