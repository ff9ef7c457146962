#pragma once
// Runs the program: opens an SDL window when there is a display (else runs
// headless on the software renderer), sets up the platform services (settings
// store, resources, device, audio, input, 2D physics), steps the frame loop
// until quit or --frames, and writes the last frame when --screenshot is given.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/command_line.h"

namespace eng {

class World;
class FrameLoop;
class Input;

/// What the runner hands to the code that builds the game.
struct AppContext {
    World& world;
    FrameLoop& loop;
    Input& input;
    const CommandLine& commandLine;
    bool headless;
    /// Polled once a frame: returning true ends the run (cleanly, with a save).
    std::function<bool()>* quitCheck;
    /// Objects kept alive for the run; released after the last frame, before the world.
    std::vector<std::shared_ptr<void>>* keepAlive;
    /// Called before every headless frame: a run without a display must not outrun what it
    /// waits for in real time (the network), so the game may block here, briefly.
    std::function<void()>* beforeHeadlessFrame = nullptr;
    /// Asks for this frame to be drawn and written to a PNG file (also headless); the answer
    /// comes after the frame is drawn: true when the file was written.
    std::function<void(const std::string& path, std::function<void(bool)> done)> requestScreenshot;
};

class AppRunner {
public:
    explicit AppRunner(CommandLine commandLine, std::string title = "Car Wash");
    ~AppRunner();
    /// Builds the game through `install`, runs it, and returns the exit code.
    int run(const std::function<void(AppContext&)>& install);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

private:
    CommandLine commandLine_;
    std::string title_;
};

} // namespace eng
