#pragma once
// The game built as the program builds it, without a window or a network: the
// platform services in memory, a started local SDK, and game::InstallGame.
// For integration tests and benchmarks that step its frames themselves.
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/frame_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/resources.h"
#include "engine/physics/physics_2d.h"

namespace zanu {
class ZanuLocalSdk;
}

namespace carwash::test {

class HeadlessGame {
public:
    /// A 1280 × 720 screen, assets from CARWASH_ASSETS (or the default root).
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// False when the local SDK did not report its start-up.
    bool started() const { return started_; }
    void frames(int n);

    eng::World world;
    eng::FrameLoop loop{world};
    eng::Input input;
    eng::Physics2D physics{world};
    eng::MemoryPrefs prefs;
    eng::Application application;
    eng::Resources resources;
    eng::CommandLine commandLine;
    std::function<bool()> quitCheck;
    std::vector<std::shared_ptr<void>> keepAlive;

private:
    std::unique_ptr<zanu::ZanuLocalSdk> sdk_;
    bool started_ = false;
};

} // namespace carwash::test
