#pragma once
// Render backend of a page without a fast WebGL: our software renderer draws the frame in the
// program's memory, and each frame's changed rectangles are copied to the page's canvas with the
// 2D context's putImageData (through an image of the whole canvas kept on the page, so a
// rectangle costs only its own rows). The frame follows the canvas's backing-store size, which
// the page keeps at its CSS size times the pixel density. After a resize of the window, or a
// new canvas size, the next present copies the whole frame whatever it is given.
#include <memory>
#include <span>
#include <vector>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/render_backend.h"

namespace eng {

/// A rectangle of the frame in the frame's own coordinates: x from the left, y from the bottom
/// row up (row 0 is the bottom one), as the software renderer keeps its rows.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class CanvasSoftwareBackend final : public IRenderBackend {
public:
    /// Nullptr (with a logged error) when the page's canvas gives no 2D context.
    static std::unique_ptr<CanvasSoftwareBackend> create();

    int width() const override { return frame_.width(); }
    int height() const override { return frame_.height(); }
    /// Follows the canvas's size.
    void beginFrame() override;
    void clear(Color color) override { frame_.clear(color); }
    void draw(std::span<const DrawCommand> commands) override { frame_.draw(commands); }
    /// Presents the frame: today as one rectangle (the software renderer draws every frame whole).
    void endFrame() override;
    [[nodiscard]] bool readPixels(std::vector<Color32>& out) override { return frame_.readPixels(out); }

    /// Copies these rectangles of the frame to the canvas (cut to the frame; empty ones skipped).
    void presentRegions(std::span<const FrameRect> regions);

    const SoftwareRenderBackend& frame() const { return frame_; }

private:
    CanvasSoftwareBackend(int width, int height);

    SoftwareRenderBackend frame_;
    // The regions as the page takes them: x, top row, width, height (rows from the top).
    std::vector<int> canvasRects_;
};

} // namespace eng
