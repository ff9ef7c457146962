#include "engine/app/app_runner.h"

#include <cstdio>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/frame_loop.h"
#include "engine/app/resource_loaders.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless/scripted_input.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/sdl/sdl_render_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/sqlite_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace eng {
namespace {

// An input source that never reports anything (headless runs without a script).
class SilentInputSource : public IInputSource {
public:
    void poll(std::vector<InputEvent>&) override {}
};

struct Window {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace

AppRunner::AppRunner(CommandLine commandLine, std::string title)
    : commandLine_(std::move(commandLine)), title_(std::move(title)) {}

AppRunner::~AppRunner() = default;

bool AppRunner::parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    if (w < kMinSize || h < kMinSize || w > kMaxSize || h > kMaxSize) return false;
    width = w;
    height = h;
    return true;
}

int AppRunner::run(const std::function<void(AppContext&)>& install) {
    // --- window or headless, at --size=WxH or the default size
    int width = kDefaultWidth, height = kDefaultHeight;
    if (const std::string size = commandLine_.setting("size"); !size.empty() && !parseSize(size, width, height))
        Log::error("--size=", size, " is not WIDTHxHEIGHT within ", kMinSize, "..", kMaxSize, "; using ", width, "x",
                   height);
    Window window;
    bool headless = commandLine_.headless;
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            window.videoStarted = true;
            window.window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             width, height,
                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        }
        if (!window.window) {
            Log::info("No display (", SDL_GetError(), "): running headless");
            headless = true;
        }
    }
    std::unique_ptr<IRenderBackend> backend;
    if (!headless) backend = SdlRenderBackend::create(window.window, {});
    if (!backend) {
        headless = true;
        backend = std::make_unique<SoftwareRenderBackend>(width, height);
    }
    Screen::setSize(backend->width(), backend->height());
    Device::instance().setScreenSize(backend->width(), backend->height());

    // --- input
    std::unique_ptr<IInputSource> source;
    if (!commandLine_.script.empty()) {
        auto scripted = std::make_unique<ScriptedInputSource>(Vec2(static_cast<float>(backend->width()),
                                                                   static_cast<float>(backend->height())));
        if (!scripted->loadFile(commandLine_.script)) {
            Log::error("carwash: script '", commandLine_.script, "': ", scripted->error());
            return 2;
        }
        source = std::move(scripted);
    } else if (!headless) {
        source = std::make_unique<SdlInputSource>(backend->width(), backend->height());
    } else {
        source = std::make_unique<SilentInputSource>();
    }
    auto* sdlSource = dynamic_cast<SdlInputSource*>(source.get());

    // --- platform services (their `current()` pointers are cleared on every way out)
    Application application;
    SqlitePrefs prefs;
    Resources resources(Resources::defaultRoot());
    struct Services {
        Services(Application& a, IPrefs& p, Resources& r) {
            Application::setCurrent(&a);
            Prefs::setCurrent(&p);
            Resources::setCurrent(&r);
        }
        ~Services() {
            AudioSystem::close();
            Prefs::setCurrent(nullptr);
            Resources::setCurrent(nullptr);
            Application::setCurrent(nullptr);
        }
    } services(application, prefs, resources);
    registerResourceLoaders(resources);
    AudioSystem::open(!headless);

    Input input(std::move(source));
    input.onFocus([&](bool focus) { application.notifyFocus(focus); });
    input.onPause([&](bool paused) { application.notifyPause(paused); });

    // --- world and frame
    World world;
    world.random().seed(commandLine_.seed);
    FrameLoop loop(world);
    Physics2D physics(world);
    Renderer renderer(*backend);
    loop.inputStages.push_back([&] { input.beginFrame(); });
    loop.fixedStages.push_back([&](float dt) { physics.step(dt); });

    std::function<bool()> quitCheck;
    std::vector<std::shared_ptr<void>> keepAlive; // declared after the world: released before it
    AppContext context{world, loop, input, commandLine_, headless, &quitCheck, &keepAlive};
    install(context);

    const bool wantScreenshot = !commandLine_.screenshot.empty();
    const int frames = commandLine_.frames;
    int frame = 0;
    bool last = false;
    loop.renderStages.push_back([&] {
        if (sdlSource) {
            Screen::setSize(backend->width(), backend->height());
            Device::instance().setScreenSize(backend->width(), backend->height());
            sdlSource->setWindowSize(backend->width(), backend->height());
        }
        // Headless frames are seen by nobody: draw only the one a screenshot keeps.
        if (headless && !(last && wantScreenshot)) return;
        renderer.render(world);
        if (last && wantScreenshot) {
            if (renderer.screenshot(commandLine_.screenshot)) Log::info("carwash: wrote ", commandLine_.screenshot);
            else Log::error("carwash: could not write ", commandLine_.screenshot);
        }
        renderer.present();
    });

    using Clock = std::chrono::steady_clock;
    auto previous = Clock::now();
    bool screenSaverOff = false;
    // A scripted headless run keeps real time: its touches then meet the screen a player would
    // see, with the services' answers (which come in real time) already in.
    const bool scriptedHeadless = headless && !commandLine_.script.empty();
    while (true) {
        if (!headless && application.keepScreenOn() != screenSaverOff) {
            screenSaverOff = application.keepScreenOn();
            screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        const int fps = scriptedHeadless ? 60 : headless ? 0 : application.targetFrameRate();
        if (fps > 0) {
            // Pace to the target; vsync may already hold a window back further.
            auto due = previous + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
        last = frames >= 0 && frame + 1 >= frames;
        float dt = 1.0f / 60.0f;
        auto now = Clock::now();
        if (!headless) dt = std::chrono::duration<float>(now - previous).count();
        previous = now;
        if (frames != 0) loop.step(dt);
        AudioSystem::advance(headless ? dt : 0.0);
        ++frame;
        if (frames >= 0 && frame >= frames) break;
        if (input.quitRequested() || application.quitRequested() || (quitCheck && quitCheck())) break;
    }
    keepAlive.clear();
    prefs.save();
    return 0;
}

} // namespace eng
