// CanvasSoftwareBackend on a real canvas (a 64 x 48 one of its own page): which canvas pixels a
// present of some rectangles of the frame changes. The frame's rows go up from the bottom, the
// canvas's down from the top; rectangles are cut to the frame; a window resize makes the next
// present copy everything. Run by browser_program.mjs; prints "N passed, N failed".
#include <emscripten.h>

#include <cstdio>

#include "engine/backends/web/canvas_software_backend.h"

namespace {

// The canvas's pixel at (x, y), y from the top, as 0xRRGGBB.
EM_JS(int, canvas_pixel, (int x, int y), {
    var d = Module['canvas'].getContext('2d').getImageData(x, y, 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
});

constexpr int kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
int g_passed = 0, g_failed = 0;

void expectPixel(const char* what, int x, int top, int want) {
    const int got = canvas_pixel(x, top);
    const bool ok = got == want;
    std::printf("%s %s: canvas (%d, %d) is %06X, should be %06X\n", ok ? "[  OK  ]" : "[FAILED]", what, x, top, got,
                want);
    ok ? ++g_passed : ++g_failed;
}

} // namespace

int main() {
    using eng::Color;
    using eng::FrameRect;
    auto backend = eng::CanvasSoftwareBackend::create();
    if (!backend || backend->width() != 64 || backend->height() != 48) {
        std::printf("[FAILED] a 64 x 48 frame on the canvas\n0 passed, 1 failed\n");
        return 0;
    }
    backend->beginFrame();
    backend->clear(Color{0, 1, 0, 1});
    backend->endFrame(); // the first present: everything

    // The frame turns red; only rows 4..9 (from the bottom), columns 8..17 are shown.
    backend->clear(Color{1, 0, 0, 1});
    const FrameRect lowLeft{8, 4, 10, 6};
    backend->presentRegions({&lowLeft, 1});
    expectPixel("inside a rectangle near the bottom", 8, 47 - 4, kRed);
    expectPixel("its top row", 17, 47 - 9, kRed);
    expectPixel("the row above it", 17, 47 - 10, kGreen);
    expectPixel("the column right of it", 18, 47 - 4, kGreen);
    expectPixel("the same place from the top (a rectangle not flipped)", 8, 4, kGreen);

    // Blue; a rectangle reaching past the bottom-left corner is cut there, an empty one skipped.
    backend->clear(Color{0, 0, 1, 1});
    const FrameRect rects[] = {{-5, -5, 10, 10}, {30, 30, 0, 5}, {60, 44, 10, 10}};
    backend->presentRegions(rects);
    expectPixel("the cut rectangle's corner", 0, 47, kBlue);
    expectPixel("its far corner", 4, 43, kBlue);
    expectPixel("past it, in the red rectangle", 8, 43, kRed);
    expectPixel("the empty rectangle", 30, 47 - 30, kGreen);
    expectPixel("a rectangle past the top-right corner", 63, 0, kBlue);

    // After a window resize the canvas may have been cleared: the next present is whole.
    EM_ASM({ window.dispatchEvent(new Event('resize')); });
    backend->clear(Color{1, 1, 1, 1});
    backend->presentRegions({});
    expectPixel("everything after a resize", 40, 20, kWhite);

    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    std::fflush(stdout);
    return 0;
}
