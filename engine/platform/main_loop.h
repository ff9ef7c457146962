#pragma once
// Who runs the frames. On the desktop the program loops itself; in the browser a page may not
// block, so each frame is handed back to the browser, which calls the next one when it draws
// (and paces it, so the program's own pacer stays idle there).
#include <functional>

namespace eng {

class MainLoop {
public:
    /// Calls `frame` until it returns false, then `finished`. In the browser this returns
    /// never: the frames run from the browser's event loop, the caller's locals stay alive, and
    /// after `finished` the page starts again (a page cannot quit).
    static void run(const std::function<bool()>& frame, const std::function<void()>& finished);
    /// True where the platform paces the frames (the browser's display refresh).
    static bool pacedByPlatform();
};

} // namespace eng
