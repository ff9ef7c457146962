/*
 * Tries the ways of drawing a window in order of preference and returns the first that works: the
 * accelerated renderer, the engine's own rasteriser, then SDL's software renderer. The reason for
 * each step down is kept in `why` and ends up in the description.
 */
#include "engine/app/window_renderer.h"

#include "engine/backends/sdl/sdl_render_backend.h"
#include "engine/backends/sdl/sdl_software_window_backend.h"

namespace eng {

WindowRenderer createWindowRenderer(SDL_Window* window, RendererChoice choice) {
    WindowRenderer out;
    std::string why = "asked for with --renderer=software";
    if (choice != RendererChoice::Software) {
        auto gpu = SdlRenderBackend::create(window, {.vsync = true, .software = false});
        if (gpu) {
            const std::string name =
                "SDL's " + gpu->driver() + " renderer" + (gpu->glRenderer().empty() ? "" : " on " + gpu->glRenderer());
            // An explicit Gpu choice accepts even a renderer that rasterises on the CPU; otherwise
            // such a renderer is dropped and the search goes on.
            if (choice == RendererChoice::Gpu || !gpu->softwareRasterizer()) {
                // Takes what the backend reports, since the vsync asked for at creation may not be
                // granted. The software paths below leave it false.
                out.vsync = gpu->vsync();
                out.description = "renderer: gpu (" + name + (out.vsync ? ", vsync" : ", no vsync") + ")";
                out.backend = std::move(gpu);
                return out;
            }
            why = name + " draws on the CPU";
        } else {
            why = choice == RendererChoice::Gpu ? "--renderer=gpu found no accelerated renderer"
                                                 : "no accelerated renderer";
        }
    }
    // Ours, into the window surface; the GPU renderer (if one was made) is gone by now.
    if (auto software = SdlSoftwareWindowBackend::create(window)) {
        out.description = std::string("renderer: software (our rasteriser, ") + software->frame().rasterPathName() +
                          " row kernels, into the window surface; " + why + ")";
        out.backend = std::move(software);
        return out;
    }
    // Last resort: SDL's own software renderer.
    if (auto sdlSoftware = SdlRenderBackend::create(window, {.vsync = false, .software = true})) {
        out.description = "renderer: SDL's software renderer (no window surface; " + why + ")";
        out.backend = std::move(sdlSoftware);
    }
    // If everything failed, the backend is null and the description empty.
    return out;
}

} // namespace eng
