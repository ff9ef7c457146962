#include "engine/platform/main_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {
std::function<bool()> g_frame;
std::function<void()> g_finished;

void browserFrame() {
    // The page's count of frames run: what a test driving the page waits on.
    static int frames = 0;
    // What the page (or a test) wants to happen at the start of a frame, e.g. touches of a script
    // delivered exactly at their frame: the game reads them in this same frame.
    EM_ASM({
        window['carwashFrames'] = $0;
        if (window['carwashBeforeFrame']) window['carwashBeforeFrame']($0);
    }, ++frames);
    if (g_frame()) return;
    emscripten_cancel_main_loop();
    if (g_finished) g_finished();
    // A page has nothing to quit into: it starts again (once the settings are stored).
    EM_ASM({ if (Module['carwashEnded']) Module['carwashEnded'](); });
}
} // namespace

void MainLoop::run(const std::function<bool()>& frame, const std::function<void()>& finished) {
    g_frame = frame;
    g_finished = finished;
    // The caller's locals must outlive this call, which never returns: the browser unwinds out
    // of it. With C++ exceptions on, every frame on that way gives its stack back, so whatever
    // the browser calls next (a frame, an audio or input callback) would write over them. The
    // stack pointer is therefore moved below them for good, before anything else runs.
    const std::uintptr_t below = (emscripten_stack_get_current() - 256) & ~std::uintptr_t(15);
    EM_ASM({
        var below = $0;
        Promise.resolve().then(function() { stackRestore(below); });
    }, below);
    // 0 frames a second: at the browser's display rate; true: unwind out of here.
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
