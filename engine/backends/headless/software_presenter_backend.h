#pragma once
// What every backend shares that draws with our software renderer and then shows the frame
// somewhere (a window's surface, a page's canvas): the frame, drawing into it (only what changed,
// unless asked otherwise), reading it back, following the drawable's size, and which rectangles
// to show. A subclass shows them in endFrame, after frame_.endFrame() has drawn the frame.
#include <span>
#include <vector>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/render_backend.h"

namespace eng {

class SoftwarePresenterBackend : public IRenderBackend {
public:
    int width() const override { return frame_.width(); }
    int height() const override { return frame_.height(); }
    void clear(Color color) override { frame_.clear(color); }
    void draw(std::span<const DrawCommand> commands) override { frame_.draw(commands); }
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override { return frame_.readPixels(out); }

    /// Changed unless asked otherwise (--redraw=full draws and shows every frame whole).
    void setRedrawMode(RedrawMode mode) { frame_.setRedrawMode(mode); }
    const SoftwareRenderBackend& frame() const { return frame_; }

protected:
    SoftwarePresenterBackend(int width, int height) : frame_(width, height) {
        frame_.setRedrawMode(RedrawMode::Changed);
    }
    /// Begins a frame of the drawable's current size.
    void beginFrameOfSize(int width, int height) {
        frame_.beginFrame();
        if (width != frame_.width() || height != frame_.height()) frame_.resize(width, height);
    }
    /// The rectangles of the frame just drawn to show: what changed, or all of it when `whole`
    /// (the place it is shown in lost its picture) or when the frame was redrawn whole.
    std::span<const PixelRect> regionsToShow(bool whole) {
        all_ = {0, 0, frame_.width(), frame_.height()};
        return whole || frame_.lastFrameWasFull() ? std::span<const PixelRect>(&all_, 1) : frame_.changedRegions();
    }

    SoftwareRenderBackend frame_;

private:
    PixelRect all_;
};

} // namespace eng
