#include "engine/app/app_runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/app/frame_loop.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/window_renderer.h"
#include "engine/app/resource_loaders.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless/scripted_input.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/backends/sdl/sdl_input.h"
#include "engine/backends/headless/software_presenter_backend.h"
#include "engine/core/log.h"
#include "engine/core/std_compat.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/pointer_replaced.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/freed_memory.h"
#include "engine/platform/main_loop.h"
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

// Owns the SDL window and the video subsystem. The window is destroyed first, since it needs the
// subsystem, and each part is released only if it was obtained.
struct Window {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// F11 and Alt+Enter switch between the window and fullscreen.
void toggleFullscreenOnKey(SDL_Window* window, const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are ignored, or holding F11 would keep flipping the mode.
    if (!window || e.type != SDL_KEYDOWN || e.key.repeat) return;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altEnter) return;
    const bool isFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, isFullscreen ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0)
        Log::warning("carwash: cannot switch fullscreen (", SDL_GetError(), ")");
}

/// --redraw=full|changed; nothing when not given, false on any other value.
bool parseRedraw(const std::string& text, std::optional<RedrawMode>& out) {
    if (text.empty()) return true;
    if (text == "full") out = RedrawMode::Full;
    else if (text == "changed") out = RedrawMode::Changed;
    else return false;
    return true;
}

/// The software renderer behind a backend, if it is one.
const SoftwareRenderBackend* softwareFrame(IRenderBackend& backend) {
    if (auto* presenter = dynamic_cast<SoftwarePresenterBackend*>(&backend)) return &presenter->frame();
    return dynamic_cast<SoftwareRenderBackend*>(&backend);
}

/// A 64-bit hash of a picture, to compare runs frame by frame (two pixels a step).
std::uint64_t pictureHash(const std::vector<Color32>& pixels) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    auto step = [&h](std::uint64_t word) {
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    };
    for (; i + 2 <= pixels.size(); i += 2) {
        std::uint64_t word = 0;
        std::memcpy(&word, &pixels[i], sizeof word);
        step(word);
    }
    if (i < pixels.size()) step(eng::bitCast<std::uint32_t>(pixels[i]));
    return h;
}

} // namespace

AppRunner::AppRunner(CommandLine commandLine, std::string title)
    : commandLine_(std::move(commandLine)), title_(std::move(title)) {}

AppRunner::~AppRunner() = default;

int AppRunner::run(const std::function<void(AppContext&)>& install) {
    FreedMemory::returnLargeBlocks();
    std::optional<RedrawMode> redraw;
    if (!parseRedraw(commandLine_.setting("redraw"), redraw)) {
        Log::error("carwash: --redraw needs full or changed, got '", commandLine_.setting("redraw"), "'");
        return 2;
    }
    // --frame-hashes=FILE: every frame is drawn, and a hash of its picture goes to FILE.
    std::ofstream frameHashes;
    if (const std::string path = commandLine_.setting("frame-hashes"); !path.empty()) {
        frameHashes.open(path, std::ios::trunc);
        if (!frameHashes) {
            Log::error("carwash: --frame-hashes cannot write ", path);
            return 2;
        }
    }
    // --- window or headless
    Window window;
    bool headless = commandLine_.headless;
    const int width = commandLine_.width > 0 ? commandLine_.width : kDefaultWidth;
    const int height = commandLine_.height > 0 ? commandLine_.height : kDefaultHeight;
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            window.videoStarted = true;
            window.window = SDL_CreateWindow(
                title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                static_cast<Uint32>(SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) |
                    (commandLine_.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
        }
        if (!window.window) {
            Log::info("No display (", SDL_GetError(), "): running headless");
            headless = true;
        }
    }
    std::unique_ptr<IRenderBackend> backend;
    bool vsync = false;
    if (!headless) {
        WindowRenderer chosen = createWindowRenderer(window.window, commandLine_.renderer);
        if (chosen.backend) Log::info(chosen.description);
        else Log::error("carwash: nothing can draw the window: running headless");
        backend = std::move(chosen.backend);
        vsync = chosen.vsync;
    }
    if (!backend) {
        headless = true;
        backend = std::make_unique<SoftwareRenderBackend>(width, height);
    }
    // A window's software renderer redraws what changed; headless runs draw whole frames. Both
    // give the same pictures.
    if (redraw) {
        if (auto* presenter = dynamic_cast<SoftwarePresenterBackend*>(backend.get())) presenter->setRedrawMode(*redraw);
        else if (auto* software = dynamic_cast<SoftwareRenderBackend*>(backend.get())) software->setRedrawMode(*redraw);
    }
    Screen::setSize(backend->width(), backend->height());
    Device::instance().setScreenSize(backend->width(), backend->height());

    // --- input
    std::unique_ptr<IInputSource> source;
    SdlInputSource* sdlSource = nullptr;
    if (!headless) {
        auto windowEvents = std::make_unique<SdlInputSource>(backend->width(), backend->height());
        sdlSource = windowEvents.get();
        source = std::move(windowEvents);
    }
    if (!commandLine_.script.empty()) {
        auto scripted = std::make_unique<ScriptedInputSource>(Vec2(static_cast<float>(backend->width()),
                                                                   static_cast<float>(backend->height())));
        if (!scripted->loadFile(commandLine_.script)) {
            Log::error("carwash: input script '", commandLine_.script, "' ", scripted->error(), "; the game was not started");
            return 2;
        }
        // In a window the script replaces the pointer only: closing the window and a termination
        // request (SDL turns SIGTERM into a quit event) still end the run.
        if (source) source = std::make_unique<PointerReplaced>(std::move(source), std::move(scripted));
        else source = std::move(scripted);
    } else if (!source) {
        source = std::make_unique<SilentInputSource>();
    }
    if (sdlSource) sdlSource->onSdlEvent = [&window](const void* event) { toggleFullscreenOnKey(window.window, event); };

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
    // --audio-out=FILE keeps a headless run's mixed sound, for listening to it afterwards.
    if (const std::string audioOut = commandLine_.setting("audio-out"); !audioOut.empty()) {
        if (!headless || !AudioSystem::recordTo(audioOut)) {
            Log::error("carwash: --audio-out needs --headless and a writable file: ", audioOut);
            return 2;
        }
    }

    Input input(std::move(source));
    input.onFocus([&](bool focus) { application.notifyFocus(focus); });
    input.onPause([&](bool paused) { application.notifyPause(paused); });

    // --- world and frame
    World world;
    // Headless runs repeat exactly; a window run draws a new seed unless one is given, so the
    // parental gate does not ask the same question every time the game starts.
    const unsigned seed = headless || commandLine_.seedGiven ? commandLine_.seed : std::random_device{}();
    if (!headless) Log::info("carwash: random seed ", seed, " (--seed ", seed, " repeats this run)");
    world.random().seed(seed);
    FrameLoop loop(world);
    Physics2D physics(world);
    Renderer renderer(*backend);
    loop.inputStages.push_back([&] { input.beginFrame(); });
    loop.fixedStages.push_back([&](float dt) { physics.step(dt); });

    std::function<bool()> quitCheck;
    std::function<void()> beforeHeadlessFrame;
    std::vector<std::shared_ptr<void>> keepAlive; // declared after the world: released before it
    // Screenshots the game asks for while it runs (one per frame at most; the last one wins).
    std::string requestedShot;
    std::function<void(bool)> requestedShotDone;
    AppContext context{world, loop, input, commandLine_, headless, &quitCheck, &keepAlive, &beforeHeadlessFrame,
                       [&](const std::string& path, std::function<void(bool)> done) {
                           requestedShot = path;
                           requestedShotDone = std::move(done);
                       }};
    install(context);

    const bool wantScreenshot = !commandLine_.screenshot.empty();
    const int frames = commandLine_.frames;
    int frame = 0;
    bool last = false;
    bool screenshotWritten = false;
    auto writeScreenshot = [&] {
        screenshotWritten = true;
        if (renderer.screenshot(commandLine_.screenshot)) Log::info("carwash: wrote ", commandLine_.screenshot);
        else Log::error("carwash: could not write ", commandLine_.screenshot);
    };
    loop.renderStages.push_back([&] {
        if (sdlSource) {
            Screen::setSize(backend->width(), backend->height());
            Device::instance().setScreenSize(backend->width(), backend->height());
            sdlSource->setWindowSize(backend->width(), backend->height());
        }
        const bool requested = !requestedShot.empty();
        // Headless frames are seen by nobody: draw only the ones a screenshot keeps.
        if (headless && !(last && wantScreenshot) && !requested && !frameHashes.is_open()) return;
        renderer.render(world);
        if (frameHashes.is_open()) {
            std::vector<Color32> pixels;
            if (backend->readPixels(pixels)) {
                char line[40];
                std::snprintf(line, sizeof line, "%d %016llx\n", frame,
                              static_cast<unsigned long long>(pictureHash(pixels)));
                frameHashes << line;
            }
        }
        if (requested) {
            const bool written = renderer.screenshot(requestedShot);
            if (!written) Log::error("carwash: could not write ", requestedShot);
            auto done = std::move(requestedShotDone);
            requestedShot.clear();
            requestedShotDone = nullptr;
            if (done) done(written);
        }
        if (last && wantScreenshot) writeScreenshot();
        renderer.present();
    });

    using Clock = std::chrono::steady_clock;
    auto previous = Clock::now();
    FramePacer pacer;
    bool screenSaverOff = false;
    // A scripted headless run keeps real time: its touches then meet the screen a player would
    // see, with the services' answers (which come in real time) already in.
    const bool scriptedHeadless = headless && !commandLine_.script.empty();
    const bool fixedStep = commandLine_.setting("frame-step") == "fixed";
    int exitCode = 0;
    auto frameStep = [&]() -> bool {
        if (!headless && application.keepScreenOn() != screenSaverOff) {
            screenSaverOff = application.keepScreenOn();
            screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        // A window is always paced (to the asked rate, else 60); unscripted headless runs are not.
        if ((!headless || scriptedHeadless) && !MainLoop::pacedByPlatform()) {
            pacer.configure(scriptedHeadless ? 60 : application.targetFrameRate(), vsync);
            pacer.wait();
        }
        last = frames >= 0 && frame + 1 >= frames;
        float dt = 1.0f / 60.0f;
        auto now = Clock::now();
        if (!headless && !fixedStep) dt = std::chrono::duration<float>(now - previous).count();
        previous = now;
        if (headless && beforeHeadlessFrame) beforeHeadlessFrame();
        if (frames != 0) loop.step(dt);
        AudioSystem::advance(headless ? dt : 0.0);
        ++frame;
        if (frames >= 0 && frame >= frames) return false;
        return !(input.quitRequested() || application.quitRequested() || (quitCheck && quitCheck()));
    };
    auto finishRun = [&] {
        // A run that ended by a quit before its last frame keeps the screen it ended on.
        if (wantScreenshot && !screenshotWritten && frames != 0) {
            renderer.render(world);
            writeScreenshot();
        }
        keepAlive.clear();
        prefs.save();
        if (const SoftwareRenderBackend* software = softwareFrame(*backend); software && software->tally().frames > 0) {
            const auto& t = software->tally();
            Log::info("carwash: software redraw (", software->redrawMode() == RedrawMode::Full ? "full" : "changed",
                      "): ", static_cast<int>(100.0 * t.pixels / t.framePixels + 0.5), "% of the pixels of ", t.frames,
                      " frames, ", t.fullFrames, " of them whole");
        }
    };
    MainLoop::run(frameStep, finishRun);
    return exitCode;
}

} // namespace eng
