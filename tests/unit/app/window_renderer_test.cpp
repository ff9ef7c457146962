/*
 * Opens a small hidden window and asks createWindowRenderer for a renderer under three
 * RendererChoice values. The outcome is the same software backend each time, without vsync, while
 * the description must carry the reason that belongs to the choice.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/window_renderer.h"
#include "engine/backends/sdl/sdl_software_window_backend.h"
#include "engine/render/render_backend.h"

namespace eng {
namespace {

// The dummy video driver has no accelerated renderer, as a computer without a GPU.
class WindowRendererTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("renderer choice test", 0, 0, 32, 24, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // TearDown runs even when an assertion in SetUp failed, so the window may still be null.
        // It is destroyed before SDL_Quit shuts the video subsystem down.
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SDL_Window* window_ = nullptr;
};

TEST_F(WindowRendererTest, WithoutAnAcceleratedRendererEveryChoiceGetsOursAndSaysWhy) {
    struct Case {
        RendererChoice choice;
        const char* why;
    };
    for (const Case& c : {Case{RendererChoice::Auto, "no accelerated renderer"},
                          Case{RendererChoice::Software, "--renderer=software"},
                          Case{RendererChoice::Gpu, "--renderer=gpu found no accelerated renderer"}}) {
        WindowRenderer chosen = createWindowRenderer(window_, c.choice);
        ASSERT_NE(chosen.backend, nullptr);
        EXPECT_NE(dynamic_cast<SdlSoftwareWindowBackend*>(chosen.backend.get()), nullptr);
        EXPECT_FALSE(chosen.vsync);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(chosen.description.rfind("renderer: software", 0), 0u) << chosen.description;
        EXPECT_NE(chosen.description.find(c.why), std::string::npos) << chosen.description;
        EXPECT_EQ(chosen.backend->width(), 32);
    }
}

} // namespace
} // namespace eng
