#include "engine/app/window_renderer.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/backends/sdl/sdl_render_backend.h"
#include "engine/backends/sdl/sdl_software_window_backend.h"
#ifdef __EMSCRIPTEN__
#include "engine/backends/web/canvas_software_backend.h"
#include "engine/backends/web/webgl_probe.h"
#endif

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

/// In a page: the browser's WebGL, unless it draws on the CPU (webgl_renderer_rule.h). The
/// reason is set either way, for the log line.
bool acceleratedRendererWorthTrying(std::string& why) {
    const WebRendererDecision decision = decideWebRenderer(probeWebGl());
    why = decision.why;
    return !decision.software;
}

/// Ours, copied to the page's canvas.
std::unique_ptr<IRenderBackend> createSoftwareBackend(SDL_Window*, std::string& how) {
    auto software = CanvasSoftwareBackend::create();
    if (software) how = std::string("our rasteriser, ") + software->frame().rasterPathName() + " row kernels, copied to the canvas";
    return software;
}

#else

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

bool acceleratedRendererWorthTrying(std::string& why) {
    if (HasGpuDevice()) return true;
    why = "no accelerated renderer: no GPU device, so OpenGL would draw on the CPU";
    return false;
}

/// Ours, into the window surface.
std::unique_ptr<IRenderBackend> createSoftwareBackend(SDL_Window* window, std::string& how) {
    auto software = SdlSoftwareWindowBackend::create(window);
    if (software) how = std::string("our rasteriser, ") + software->frame().rasterPathName() + " row kernels, into the window surface";
    return software;
}

#endif

} // namespace

WindowRenderer createWindowRenderer(SDL_Window* window, RendererChoice choice) {
    WindowRenderer out;
    std::string why = "asked for with --renderer=software";
    std::string autoWhy;
    if (choice == RendererChoice::Auto && !acceleratedRendererWorthTrying(autoWhy)) {
        why = autoWhy;
    } else if (choice != RendererChoice::Software) {
        auto gpu = SdlRenderBackend::create(window, {.vsync = true, .software = false});
        if (gpu) {
            const std::string name =
                "SDL's " + gpu->driver() + " renderer" + (gpu->glRenderer().empty() ? "" : " on " + gpu->glRenderer());
            if (choice == RendererChoice::Gpu || !gpu->softwareRasterizer()) {
                out.vsync = gpu->vsync();
                out.description = "renderer: gpu (" + name + (out.vsync ? ", vsync" : ", no vsync") +
                                  (autoWhy.empty() ? "" : "; " + autoWhy) + ")";
                out.backend = std::move(gpu);
                return out;
            }
            why = name + " draws on the CPU";
        } else {
            why = choice == RendererChoice::Gpu ? "--renderer=gpu found no accelerated renderer"
                                                 : "no accelerated renderer";
        }
    }
    // Ours; the GPU renderer (if one was made) is gone by now.
    std::string how;
    if (auto software = createSoftwareBackend(window, how)) {
        out.description = "renderer: software (" + how + "; " + why + ")";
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
