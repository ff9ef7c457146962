#pragma once
// Picks what draws a window: SDL's accelerated renderer where the machine has a real one, else
// our software renderer shown through the window surface. `auto` skips the accelerated renderer
// on a machine without a GPU device, and treats an accelerated
// renderer that is a software rasteriser after all (Mesa's llvmpipe on a virtual display, SDL's
// own software renderer) as none: ours is faster there. In a browser the accelerated renderer is
// WebGL, and `auto` asks the browser first whether its WebGL draws on the CPU
// (engine/render/webgl_renderer_rule.h); ours is then copied to the page's canvas.
#include <memory>
#include <string>

#include "engine/app/command_line.h"

struct SDL_Window;

namespace eng {

class IRenderBackend;

struct WindowRenderer {
    std::unique_ptr<IRenderBackend> backend;
    /// Presenting waits for the display's refresh.
    bool vsync = false;
    /// One line for the log: which renderer runs and why.
    std::string description;
};

/// The renderer for `window` (backend null when nothing can draw it).
WindowRenderer createWindowRenderer(SDL_Window* window, RendererChoice choice);

} // namespace eng
