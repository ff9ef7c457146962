#include "engine/backends/web/canvas_software_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

// The page's side of the presenter, kept on Module: the canvas's 2D context (opaque: the frame
// is) and an image of the whole canvas. A window resize or a new canvas size clears the canvas,
// so the next present copies everything.
EM_JS(int, carwash_canvas_open, (), {
    var canvas = Module['canvas'];
    var context = canvas && canvas.getContext('2d', { alpha: false });
    if (!context) return 0;
    var presenter = { context: context, image: null, whole: true };
    window.addEventListener('resize', function() { presenter.whole = true; });
    Module['carwashCanvasPresenter'] = presenter;
    return 1;
});

// Copies `count` rectangles (x, top, width, height; rows from the top) of the frame at `pixels`
// (RGBA, `width` × `height`, rows from the bottom) to the canvas. Returns the rectangles copied
// (1 when the whole frame was).
EM_JS(int, carwash_canvas_present, (const void* pixels, int width, int height, const int* rects, int count), {
    var presenter = Module['carwashCanvasPresenter'];
    var canvas = Module['canvas'];
    if (canvas.width !== width || canvas.height !== height) return 0;
    if (!presenter.image || presenter.image.width !== width || presenter.image.height !== height) {
        presenter.image = presenter.context.createImageData(width, height);
        presenter.whole = true;
    }
    presenter.shown = { pixels: pixels, width: width, height: height }; // the frame on the canvas (for tests)
    var data = presenter.image.data;
    var rowBytes = width * 4;
    var copyRows = function(x, top, w, h) {
        for (var row = top; row < top + h; ++row) {
            var from = pixels + (height - 1 - row) * rowBytes + x * 4;
            data.set(HEAPU8.subarray(from, from + w * 4), row * rowBytes + x * 4);
        }
    };
    if (presenter.whole) {
        presenter.whole = false;
        copyRows(0, 0, width, height);
        presenter.context.putImageData(presenter.image, 0, 0);
        return 1;
    }
    for (var i = 0; i < count; ++i) {
        var x = HEAP32[(rects >> 2) + 4 * i], top = HEAP32[(rects >> 2) + 4 * i + 1];
        var w = HEAP32[(rects >> 2) + 4 * i + 2], h = HEAP32[(rects >> 2) + 4 * i + 3];
        copyRows(x, top, w, h);
        presenter.context.putImageData(presenter.image, 0, 0, x, top, w, h);
    }
    return count;
});

void canvasSize(int& w, int& h) {
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

} // namespace

std::unique_ptr<CanvasSoftwareBackend> CanvasSoftwareBackend::create() {
    if (!carwash_canvas_open()) {
        Log::error("canvas presenter: the page's canvas gives no 2D context");
        return nullptr;
    }
    int w = 0, h = 0;
    canvasSize(w, h);
    return std::unique_ptr<CanvasSoftwareBackend>(new CanvasSoftwareBackend(w, h));
}

CanvasSoftwareBackend::CanvasSoftwareBackend(int width, int height) : SoftwarePresenterBackend(width, height) {}

void CanvasSoftwareBackend::beginFrame() {
    int w = 0, h = 0;
    canvasSize(w, h);
    beginFrameOfSize(w, h);
}

void CanvasSoftwareBackend::endFrame() {
    frame_.endFrame();
    presentRegions(regionsToShow(false));
}

void CanvasSoftwareBackend::presentRegions(std::span<const PixelRect> regions) {
    const int w = frame_.width(), h = frame_.height();
    canvasRects_.clear();
    for (const PixelRect& r : regions) {
        const int left = std::max(0, r.x), right = std::min(w, r.xMax());
        const int bottom = std::max(0, r.y), top = std::min(h, r.yMax());
        if (left >= right || bottom >= top) continue;
        // The canvas's rows go down from the top: the frame's row `top - 1` is its row h - top.
        canvasRects_.insert(canvasRects_.end(), {left, h - top, right - left, top - bottom});
    }
    carwash_canvas_present(frame_.pixels().data(), w, h, canvasRects_.data(), static_cast<int>(canvasRects_.size() / 4));
}

} // namespace eng
