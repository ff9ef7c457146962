/*
 * Saves the current picture by passing what readPixels returns to the PNG writer; both sides use
 * bottom-up rows, so no flip is needed.
 */
#include "engine/render/render_backend.h"

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace eng {

bool IRenderBackend::saveScreenshot(const std::string& path) {
    std::vector<Color32> pixels;
    if (!readPixels(pixels)) {
        Log::error("screenshot: cannot read the frame for ", path);
        return false;
    }
    return ImageCodec::writePng(path, width(), height(), pixels);
}

} // namespace eng
