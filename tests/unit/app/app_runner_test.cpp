/*
 * Plays whole AppRunner sessions, most of them headless, and checks what they leave behind: the
 * exit code, the screenshot, the saved settings, the touches the loop saw and the renderer named
 * in the log. A session starts from a parsed CommandLine; the callback passed to run receives an
 * AppContext and fills the world or appends stages to the loop before the first frame. The fixture
 * sets the data directory in the environment, which has to happen before a runner starts. The last
 * test works without a runner and loads assets through Resources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <SDL.h>

#include "engine/app/app_runner.h"
#include "engine/core/log.h"
#include "engine/app/frame_loop.h"
#include "engine/app/media_demo.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/image_codec.h"
#include "engine/render/screen.h"
#include "engine/app/resource_loaders.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {
class AppRunnerTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, so TearDown has to empty it for the next.
    fs::path dir = fs::temp_directory_path() / ("carwash-app-" + std::to_string(::getpid()));
    void SetUp() override {
        // The final argument of setenv below replaces a value inherited from the shell.
        fs::create_directories(dir);
        ::setenv("CARWASH_DATA_DIR", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The parse result is dereferenced without a check, so pass a frame count the parser accepts.
    CommandLine headless(int frames) {
        std::string error;
        auto cl = CommandLine::parse({"--headless", "--frames", std::to_string(frames)}, error);
        return *cl;
    }
};
} // namespace

TEST_F(AppRunnerTest, MediaDemoScreenshotShowsAPicture) {
    CommandLine cl = headless(10);
    cl.screenshot = (dir / "shot.png").string();
    AppRunner runner(cl);
    EXPECT_EQ(runner.run([](AppContext& c) { buildMediaDemo(c.world); }), 0);
    std::ifstream in(cl.screenshot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = ImageCodec::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, AppRunner::kDefaultWidth);
    EXPECT_EQ(image->height, AppRunner::kDefaultHeight);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image->pixels.size(); i += 97) {
        const auto& p = image->pixels[i];
        // Packs red, green and blue into one key, leaving alpha out: 255, 0, 16 becomes 0xFF0010.
        colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
    EXPECT_GT(colours.size(), 20u); // sky, hills, car, text, stickers
}

TEST_F(AppRunnerTest, HeadlessScreenTakesTheAskedSize) {
    std::string error;
    auto cl = CommandLine::parse({"--headless", "--frames", "2", "--size", "800x1280"}, error);
    ASSERT_TRUE(cl) << error;
    cl->screenshot = (dir / "tall.png").string();
    AppRunner runner(*cl);
    int seenWidth = 0, seenHeight = 0;
    // The size is read inside the callback, so Screen must already hold the asked size while the
    // scene is being built.
    EXPECT_EQ(runner.run([&](AppContext& c) {
        buildMediaDemo(c.world);
        seenWidth = Screen::width();
        seenHeight = Screen::height();
    }),
              0);
    EXPECT_EQ(seenWidth, 800);
    EXPECT_EQ(seenHeight, 1280);
    std::ifstream in(cl->screenshot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = ImageCodec::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 1280);
}

TEST_F(AppRunnerTest, RunsTheFramesAskedAndSavesSettingsOnQuit) {
    int frames = 0;
    AppRunner runner(headless(7));
    runner.run([&](AppContext& c) {
        // The stage is added during setup and still counts all 7 frames, so the callback has to
        // run before the first one.
        c.loop.renderStages.push_back([&] { ++frames; });
        Prefs::current().setInt("answer", 42);
    });
    EXPECT_EQ(frames, 7);
    // the store was saved on the way out: a second run reads it back
    int answer = 0;
    // A new runner on the same data directory: the value can only come from what the first run
    // stored.
    AppRunner second(headless(1));
    second.run([&](AppContext&) { answer = Prefs::current().getInt("answer"); });
    EXPECT_EQ(answer, 42);
}

TEST_F(AppRunnerTest, QuitCheckEndsTheRunEarly) {
    int frames = 0;
    // The limit of 1000 is a backstop; the quit check turns true once the third frame is drawn,
    // and a fourth must not follow.
    AppRunner runner(headless(1000));
    runner.run([&](AppContext& c) {
        c.loop.renderStages.push_back([&] { ++frames; });
        *c.quitCheck = [&] { return frames >= 3; };
    });
    EXPECT_EQ(frames, 3);
}

TEST_F(AppRunnerTest, ScriptedTouchesReachInput) {
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // runner reads it.
    std::ofstream(dir / "touches.txt") << "# one tap in the middle\n0 tap 50% 50%\n";
    CommandLine cl = headless(6);
    cl.script = (dir / "touches.txt").string();
    std::vector<TouchPhase> phases;
    AppRunner runner(cl);
    runner.run([&](AppContext& c) {
        c.loop.inputStages.push_back([&] {
            for (const Touch& t : c.input.touches()) phases.push_back(t.phase);
        });
    });
    ASSERT_FALSE(phases.empty());
    // Only the first and last phases are fixed, so the tap may last any number of frames within
    // the six.
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);

    std::ofstream(dir / "bad.txt") << "0 wiggle 1 2\n";
    cl.script = (dir / "bad.txt").string();
    AppRunner bad(cl);
    // An unknown script command makes run return 2 instead of 0.
    EXPECT_EQ(bad.run([](AppContext&) {}), 2);
    // no run leaves its (gone) store behind as the current one (the sanitizer build catches a stale one)
    EXPECT_EQ(Prefs::current().getInt("answer", 7), 7);
}

TEST_F(AppRunnerTest, AWindowWithoutAGpuIsDrawnByOurRendererAndSaysSo) {
    // SDL's dummy drivers: a window (and a sound device) but no accelerated renderer.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL reads these hints when its subsystems start, so both are set before the run.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    LogCapture log;
    std::string error;
    // Leaving out --headless is what selects the window path; a screenshot is still expected from
    // it.
    auto cl = CommandLine::parse({"--frames", "4", "--screenshot", (dir / "window.png").string()}, error);
    ASSERT_TRUE(cl) << error;
    int frames = 0;
    // Starts as true so that a callback that did not run fails the check below.
    bool headlessRun = true;
    AppRunner runner(*cl);
    EXPECT_EQ(runner.run([&](AppContext& c) {
        headlessRun = c.headless;
        c.loop.renderStages.push_back([&] { ++frames; });
    }), 0);
    EXPECT_FALSE(headlessRun);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(log.containsAt(LogLevel::Info, "renderer: software (our rasteriser")) << "the log says which renderer runs";
    std::ifstream file(dir / "window.png", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    Texture shot;
    ASSERT_TRUE(shot.loadImage(bytes));
    EXPECT_EQ(shot.width(), AppRunner::kDefaultWidth);
    EXPECT_EQ(shot.height(), AppRunner::kDefaultHeight);
}

TEST(ResourceLoaders, TexturesSpritesAndClipsFromTheAssetFolder) {
    Resources resources(Resources::defaultRoot());
    registerResourceLoaders(resources);
    auto sprite = resources.load<Sprite>("Game/Effects/bubble.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelsPerUnit, 400.0f);
    EXPECT_EQ(sprite->texture, resources.load<Texture>("Game/Effects/bubble.png")); // cached, shared
    EXPECT_TRUE(resources.load<AudioClip>("Sounds/Effects/button.wav"));
    EXPECT_FALSE(resources.load<Texture>("Game/Effects/missing.png"));
    // A path that climbs out of the root gives the same empty result as a missing file.
    EXPECT_FALSE(resources.load<Texture>("../../etc/passwd"));
}
