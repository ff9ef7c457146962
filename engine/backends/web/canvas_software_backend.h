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

#include "engine/backends/headless/pixel_rect.h"
#include "engine/backends/headless/software_presenter_backend.h"

namespace eng {

class CanvasSoftwareBackend final : public SoftwarePresenterBackend {
public:
    /// Nullptr (with a logged error) when the page's canvas gives no 2D context.
    static std::unique_ptr<CanvasSoftwareBackend> create();

    /// Follows the canvas's size.
    void beginFrame() override;
    /// Draws what the frame changed and presents only that (all of it when it was drawn whole).
    void endFrame() override;

    /// Copies these rectangles of the frame (rows from the bottom) to the canvas (cut to the
    /// frame; empty ones skipped).
    void presentRegions(std::span<const PixelRect> regions);


private:
    CanvasSoftwareBackend(int width, int height);

    // The regions as the page takes them: x, top row, width, height (rows from the top).
    std::vector<int> canvasRects_;
};

} // namespace eng
