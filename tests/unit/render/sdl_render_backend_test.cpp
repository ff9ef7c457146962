/*
 * Draws small frames through two window backends on SDL's dummy video driver and checks the pixels
 * that come out. The first fixture runs a backend with an SDL renderer, compares its picture with
 * one drawn in memory from the same commands, and counts texture uploads. The second runs a
 * backend that writes to the window surface and reads that surface back after a frame. Rows count
 * from the bottom in draw commands and readPixels, but from the top in the surface. In both
 * fixtures SDL starts first, then the window, then the backend, and they go down in reverse.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/backends/sdl/sdl_render_backend.h"
#include "engine/backends/sdl/sdl_software_window_backend.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// SDL's dummy video driver and software renderer: a real window renderer without a display
// (the offscreen driver would load EGL, whose allocations the leak checker reports).
class SdlRenderBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The hints have to be set before SDL_InitSubSystem, because SDL picks its video driver
        // there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The tests index pixels as y * 40 + x, so they depend on this window size.
        window_ = SDL_CreateWindow("render test", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        backend_ = SdlRenderBackend::create(window_, {.vsync = false, .software = true});
        ASSERT_NE(backend_, nullptr);
    }
    // The backend goes before the window it was created on, and SDL_Quit comes last. GoogleTest
    // runs TearDown even after a failed assertion in SetUp, so window_ may still be null here.
    void TearDown() override {
        backend_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(SdlRenderBackendTest, DrawsTheSamePictureAsTheSoftwareBackend) {
    ASSERT_EQ(backend_->width(), 40);
    ASSERT_EQ(backend_->height(), 30);
    // Quadrants: red bottom-left, green bottom-right, blue top-left, yellow top-right. (SDL's own
    // software rasteriser is imprecise with tiny textures, so the texture is 16 texels wide.)
    Texture checker(16, 16, "checker");
    // Point sampling keeps the borders between the quadrants hard; blended borders would leave
    // fewer flat pixels to compare.
    checker.setFilterMode(FilterMode::Point);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // y counts from the bottom: texel (12, 3) is right but not top, so it becomes green.
            const bool right = x >= 8, top = y >= 8;
            checker.setPixel(x, y, top ? (right ? Color32(255, 255, 0, 255) : Color32(0, 0, 255, 255))
                                       : (right ? Color32(0, 255, 0, 255) : Color32(255, 0, 0, 255)));
        }
    Texture glass(1, 1, "glass");
    // With a white texel, the colour given to the quad decides the result: a half-transparent
    // blue, which tests blending over both the checker and the white background.
    glass.fill({255, 255, 255, 255});
    // Rectangles are x, y, width, height. The glass spans x 14 to 36 and y 8 to 26, so it overlaps
    // the checker in x 14 to 24 and y 8 to 22. The quad without a texture fills rows 26 to 29.
    const DrawCommand cmds[] = {
        DrawCommand::quad(&checker, Affine2{}, {4, 2, 20, 20}, {0, 0, 1, 1}, {255, 255, 255, 255}),
        DrawCommand::quad(&glass, Affine2{}, {14, 8, 22, 18}, {0, 0, 1, 1}, {0, 0, 255, 128}),
        DrawCommand::quad(nullptr, Affine2{}, {0, 26, 40, 4}, {0, 0, 1, 1}, {0, 0, 0, 255}),
    };
    SoftwareRenderBackend reference(40, 30);
    // The casts give both pointers one type, which a braced list in a range-for needs.
    for (IRenderBackend* backend : {static_cast<IRenderBackend*>(backend_.get()), static_cast<IRenderBackend*>(&reference)}) {
        backend->beginFrame();
        backend->clear(Color::white());
        backend->draw(cmds);
    }
    std::vector<Color32> sdl, software;
    // The frame is still open here; SDL makes no promise about the back buffer's content after a
    // present.
    ASSERT_TRUE(backend_->readPixels(sdl));
    ASSERT_TRUE(reference.readPixels(software));
    ASSERT_EQ(sdl.size(), software.size());
    // Two pixels away from edges, where the two rasterisers may round differently, the pictures agree.
    int compared = 0;
    // The bounds keep the 5 x 5 neighbourhood inside the picture: y = 27 with dy = 2 reaches row
    // 29, the last one.
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 38; ++x) {
            // The reference picture alone decides what is flat, so a wrong pixel from SDL cannot
            // take itself out of the comparison.
            bool flat = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) flat = flat && software[(y + dy) * 40 + x + dx] == software[y * 40 + x];
            if (!flat) continue;
            const Color32 a = sdl[y * 40 + x], b = software[y * 40 + x];
            // The bytes are promoted to int before the subtraction, so negative differences
            // survive until std::abs. The limit is for the sum: 2 off in each of the three
            // channels passes, 7 off in one fails. Alpha is not compared.
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6) << x << "," << y;
            ++compared;
        }
    // Guards against a comparison that passes because nearly all of the 26 * 36 = 936 candidates
    // were skipped.
    EXPECT_GT(compared, 250);
    // Spot checks: bottom-left texel red at the bottom-left, the black bar at the top.
    EXPECT_EQ(software[5 * 40 + 6], Color32(255, 0, 0, 255));
    // Pixel (6, 5) lies in the checker, left of and below the glass, so no blending touches its
    // red.
    EXPECT_EQ(sdl[5 * 40 + 6].r, 255);
    // Row 28 is inside the black bar; the white clear colour would give 255 here.
    EXPECT_EQ(sdl[28 * 40 + 20].r, 0);
    backend_->endFrame();
}

// Counts uploads over repeated draws of one command: the first draw uploads, an unchanged texture
// adds nothing, and a refill uploads again within the same frame.
TEST_F(SdlRenderBackendTest, UploadsOnlyNewOrChangedTexturesAndDropsDeadOnes) {
    auto texture = std::make_unique<Texture>(4, 4);
    texture->fill({255, 0, 0, 255});
    const DrawCommand cmd = DrawCommand::quad(texture.get(), Affine2{}, {0, 0, 40, 30}, {0, 0, 1, 1}, {255, 255, 255, 255});
    backend_->beginFrame();
    backend_->draw({&cmd, 1});
    backend_->draw({&cmd, 1});
    EXPECT_EQ(backend_->uploadCount(), 1u);
    // Drawing also clears the texture's dirty flag, which is why the fill below counts as a new
    // change.
    EXPECT_FALSE(texture->isDirty());

    texture->fill({0, 255, 0, 255});
    backend_->draw({&cmd, 1});
    EXPECT_EQ(backend_->uploadCount(), 2u);
    std::vector<Color32> pixels;
    ASSERT_TRUE(backend_->readPixels(pixels));
    EXPECT_EQ(pixels[15 * 40 + 20], Color32(0, 255, 0, 255));

    EXPECT_EQ(backend_->cachedTextureCount(), 1u);
    texture.reset();
    // The entry of a destroyed texture has to be gone once the next frame begins. The command is
    // not drawn again after the reset.
    backend_->beginFrame();
    EXPECT_EQ(backend_->cachedTextureCount(), 0u);
}

TEST_F(SdlRenderBackendTest, SendsOnlyTheRowsMarkedSinceItsCopy) {
    // 16 texels wide: SDL's software rasteriser is imprecise with tinier textures.
    auto texture = std::make_unique<Texture>(16, 16);
    texture->setFilterMode(FilterMode::Point);
    texture->fill({255, 0, 0, 255});
    const DrawCommand cmd = DrawCommand::quad(texture.get(), Affine2{}, {0, 0, 40, 30}, {0, 0, 1, 1}, {255, 255, 255, 255});
    backend_->beginFrame();
    backend_->draw({&cmd, 1});
    // Indices 192 to 255 are rows 12 to 15 of the 16-texel-wide texture, written straight into its
    // storage.
    for (int i = 12 * 16; i < 16 * 16; ++i) texture->mutablePixels()[static_cast<std::size_t>(i)] = {0, 0, 255, 255};
    // Both ends are included: were row 15 left out, the pixel read from row 28 below would still
    // be red.
    texture->markRowsDirty(12, 15); // the top quarter
    backend_->draw({&cmd, 1});
    // The count goes up by one per upload, not per row sent.
    EXPECT_EQ(backend_->uploadCount(), 2u);
    std::vector<Color32> pixels;
    ASSERT_TRUE(backend_->readPixels(pixels));
    // Each texel row covers 30 / 16 = 1.875 pixels, so pixel row 28 shows texel row 15, and pixel
    // row 5 shows texel row 2.
    EXPECT_EQ(pixels[28 * 40 + 20], Color32(0, 0, 255, 255)) << "the new rows arrived";
    EXPECT_EQ(pixels[5 * 40 + 20], Color32(255, 0, 0, 255)) << "the others stayed";
}

// Needs no fixture: a null window has to be turned down with a null result even though this test
// starts no SDL video.
TEST(SdlRenderBackend, NoWindowGivesNull) { EXPECT_EQ(SdlRenderBackend::create(nullptr, {}), nullptr); }

TEST(SdlRenderBackend, SoftwareRasterisersAreToldFromRealGpus) {
    struct Case {
        const char* driver;
        const char* glRenderer;
        bool software;
    };
    // The driver name can decide alone, as the first case has no GL name. Words such as "LLVM" or
    // "Mesa" must not decide, because they occur in the names of real GPUs as well as in those of
    // CPU rasterisers.
    for (const Case& c : {Case{"software", "", true}, Case{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                          Case{"opengles2", "Mesa softpipe", true}, Case{"opengl", "Software Rasterizer", true},
                          Case{"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"direct3d11", "", false}}) {
        EXPECT_EQ(SdlRenderBackend::isSoftwareRasterizer(c.driver, c.glRenderer), c.software) << c.glRenderer;
    }
}

/// Our software renderer shown in a window (the dummy driver's surface stands in for X11's).
class SdlSoftwareWindowTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // No SDL renderer is made for this window: SDL does not allow one together with
        // SDL_GetWindowSurface, which the tests read from.
        window_ = SDL_CreateWindow("software window test", 0, 0, 40, 30, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        backend_ = SdlSoftwareWindowBackend::create(window_);
        ASSERT_NE(backend_, nullptr);
    }
    void TearDown() override {
        backend_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    /// A frame with a red bottom row and a blue top-right pixel, presented.
    void drawAndPresent() {
        backend_->beginFrame();
        backend_->clear(Color{0, 0.5f, 0, 1});
        // The size is read after beginFrame because a resized window takes effect there. Read
        // earlier, it could be the old size and put the blue pixel in the wrong place.
        const int w = backend_->width(), h = backend_->height();
        const DrawCommand cmds[] = {
            DrawCommand::quad(nullptr, Affine2{}, {0, 0, static_cast<float>(w), 1}, {0, 0, 1, 1}, {255, 0, 0, 255}),
            DrawCommand::quad(nullptr, Affine2{}, {w - 1.0f, h - 1.0f, 1, 1}, {0, 0, 1, 1}, {0, 0, 255, 255}),
        };
        backend_->draw(cmds);
        backend_->endFrame();
    }

    /// The window surface's pixel at (x, y), y from the top as the surface stores it.
    Color32 shown(int x, int y) {
        // Fetched anew on each call, since a resize invalidates the earlier surface. The window
        // owns it, so it is not freed here.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // The pitch is the row length in bytes and may include padding, so it can differ from
        // width times pixel size.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        // Copying bytes avoids a misaligned read, and formats under four bytes leave the rest of
        // value at zero.
        std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Color32 c;
        SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
        // SDL_GetRGB gives no alpha; a fixed 255 lets the result be compared with opaque colours.
        c.a = 255;
        return c;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlSoftwareWindowBackend> backend_;
};

TEST_F(SdlSoftwareWindowTest, ShowsTheFrameUprightWithItsColours) {
    drawAndPresent();
    EXPECT_EQ(backend_->presentedFrames(), 1);
    EXPECT_EQ(shown(0, 29), Color32(255, 0, 0, 255));   // our bottom row is the surface's last
    EXPECT_EQ(shown(39, 0), Color32(0, 0, 255, 255));   // our top-right pixel is its first row
    // Neither quad covers this pixel, so it shows the clear colour: 0.5 * 255 = 127.5, rounded to
    // 128.
    EXPECT_EQ(shown(10, 10), Color32(0, 128, 0, 255));
}

TEST_F(SdlSoftwareWindowTest, FollowsTheWindowSizeFromTheNextFrameOn) {
    // The first frame is drawn at 40 x 30, so the backend holds buffers of the old size when the
    // window changes.
    drawAndPresent();
    SDL_SetWindowSize(window_, 64, 20);
    drawAndPresent();
    EXPECT_EQ(backend_->width(), 64);
    EXPECT_EQ(backend_->height(), 20);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    ASSERT_EQ(surface->w, 64);
    ASSERT_EQ(surface->h, 20);
    // Column 63 does not exist at the old width of 40.
    EXPECT_EQ(shown(63, 19), Color32(255, 0, 0, 255));
    EXPECT_EQ(shown(63, 0), Color32(0, 0, 255, 255));
    std::vector<Color32> pixels;
    ASSERT_TRUE(backend_->readPixels(pixels));
    EXPECT_EQ(pixels.size(), 64u * 20u);
}

// Only the changed rectangles go to the surface, and the surface still shows every frame whole:
// a square moves over a striped background (its old place must lose it), and after a resize
// the new surface gets everything.
TEST_F(SdlSoftwareWindowTest, ShowsOnlyWhatChangedAndNeverAStalePixel) {
    SDL_SetWindowSize(window_, 160, 100);
    Texture stripes(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) stripes.setPixel(x, y, {static_cast<std::uint8_t>(x * 30), 90, static_cast<std::uint8_t>(y * 30), 255});
    // Each frame is cleared and redrawn in full, so a low presented count has to come from the
    // backend finding what changed, not from fewer draws.
    auto frameWithSquareAt = [&](float x) {
        backend_->beginFrame();
        backend_->clear(Color::black());
        const float w = static_cast<float>(backend_->width()), h = static_cast<float>(backend_->height());
        const DrawCommand cmds[] = {
            DrawCommand::quad(&stripes, Affine2{}, {0, 0, w, h}, {0, 0, 1, 1}, {255, 255, 255, 255}),
            DrawCommand::quad(nullptr, Affine2{}, {x, 10.5f, 12, 12}, {0, 0, 1, 1}, {255, 255, 0, 200}),
        };
        backend_->draw(cmds);
        backend_->endFrame();
    };
    auto expectSurfaceShowsTheFrame = [&](const std::string& when) {
        const int w = backend_->width(), h = backend_->height();
        const auto frame = backend_->frame().pixels();
        // Mismatches are counted, so a bad frame gives one failure instead of up to 16000.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Flips the rows: at a height of 100, surface row 0 is frame row 99.
                Color32 want = frame[static_cast<std::size_t>(h - 1 - y) * w + x];
                want.a = 255;
                wrong += !(shown(x, y) == want);
            }
        EXPECT_EQ(wrong, 0) << when;
    };
    for (int i = 0; i < 6; ++i) {
        // A step of 17.3 exceeds the square's width of 12, so its old and new places do not
        // overlap and both must be refreshed. The last one starts at 96.5 and still fits in 160.
        frameWithSquareAt(10.0f + 17.3f * i);
        expectSurfaceShowsTheFrame("frame " + std::to_string(i));
        // Frame 0 is left out because it has no earlier picture at this size to build on.
        if (i > 0) {
            EXPECT_LT(backend_->lastPresentedPixels(), 160L * 100 / 2) << "frame " << i;
        }
    }
    SDL_SetWindowSize(window_, 120, 90);
    frameWithSquareAt(60);
    EXPECT_EQ(backend_->lastPresentedPixels(), 120L * 90);
    expectSurfaceShowsTheFrame("after the resize");
    frameWithSquareAt(60);
    EXPECT_EQ(backend_->lastPresentedPixels(), 0) << "nothing changed";
    // Uncovered, the window needs all its pixels again.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    // The event has to carry this window's id to concern it. The following frame is the same
    // picture again, yet all 10800 pixels must be presented.
    exposed.window.windowID = SDL_GetWindowID(window_);
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    frameWithSquareAt(60);
    EXPECT_EQ(backend_->lastPresentedPixels(), 120L * 90);
}

} // namespace
} // namespace eng
