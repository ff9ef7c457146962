#include "engine/app/window_renderer.h"

#include <filesystem>
#include <system_error>

#include "engine/backends/sdl/sdl_render_backend.h"
#include "engine/backends/sdl/sdl_software_window_backend.h"

namespace eng {
namespace {

/// Whether the machine has a GPU device an OpenGL driver could use. Without one (a virtual
/// display, a container) SDL's accelerated renderer can only be Mesa's software rasteriser, and
/// trying it would load that rasteriser's compiler into the process: about 50 MiB that stay.
bool HasGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}

} // namespace

WindowRenderer createWindowRenderer(SDL_Window* window, RendererChoice choice) {
    WindowRenderer out;
    std::string why = "asked for with --renderer=software";
    if (choice == RendererChoice::Auto && !HasGpuDevice()) {
        why = "no accelerated renderer: no GPU device, so OpenGL would draw on the CPU";
    } else if (choice != RendererChoice::Software) {
        auto gpu = SdlRenderBackend::create(window, {.vsync = true, .software = false});
        if (gpu) {
            const std::string name =
                "SDL's " + gpu->driver() + " renderer" + (gpu->glRenderer().empty() ? "" : " on " + gpu->glRenderer());
            if (choice == RendererChoice::Gpu || !gpu->softwareRasterizer()) {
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
    return out;
}

} // namespace eng
