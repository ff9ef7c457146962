#pragma once
// The interface a render backend implements: clear, draw a list of screen-space quads with
// alpha blending, present, and read the picture back (rows from the bottom).
#include <span>
#include <string>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/draw_command.h"

namespace eng {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginFrame() = 0;
    virtual void clear(Color color) = 0;
    /// Draws in list order; later commands cover earlier ones.
    virtual void draw(std::span<const DrawCommand> commands) = 0;
    /// Shows the frame (a no-op without a window). Read pixels before presenting.
    virtual void endFrame() = 0;

    /// The current picture, width × height pixels, row 0 at the bottom.
    [[nodiscard]] virtual bool readPixels(std::vector<Color32>& out) = 0;

    /// Writes the current picture as a PNG file.
    [[nodiscard]] bool saveScreenshot(const std::string& path);
};

} // namespace eng
