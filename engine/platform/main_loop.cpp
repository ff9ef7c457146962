#include "engine/platform/main_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {
std::function<bool()> g_frame;
std::function<void()> g_finished;

void browserFrame() {
    // The page's count of frames run: what a test driving the page waits on.
    static int frames = 0;
    EM_ASM({ window['carwashFrames'] = $0; }, ++frames);
    if (g_frame()) return;
    emscripten_cancel_main_loop();
    if (g_finished) g_finished();
}
} // namespace

void MainLoop::run(const std::function<bool()>& frame, const std::function<void()>& finished) {
    g_frame = frame;
    g_finished = finished;
    // 0 frames a second: at the browser's display rate; true: never return here.
    emscripten_set_main_loop(browserFrame, 0, true);
}

bool MainLoop::pacedByPlatform() { return true; }

#else

void MainLoop::run(const std::function<bool()>& frame, const std::function<void()>& finished) {
    while (frame()) {
    }
    if (finished) finished();
}

bool MainLoop::pacedByPlatform() { return false; }

#endif

} // namespace eng
