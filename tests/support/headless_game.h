#pragma once
// The game built as the program builds it, without a window: the platform
// services in memory and game::InstallGame, with either a started local SDK
// (no network) or, given a services URL, the desktop SDK runtime over real
// HTTP (the game starts the SDK itself, as the program does).
// For integration tests and benchmarks that step its frames themselves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "engine/app/frame_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/resources.h"
#include "engine/physics/physics_2d.h"
#include "game/cars/kept_cars.h"
#include "game/photos/photo_album.h"

namespace zanu {
class ZanuLocalSdk;
class ZanuDesktopRuntime;
} // namespace zanu

namespace carwash::test {

class HeadlessGame {
public:
    struct Options {
        /// "" = the local SDK without a network; else every service host on this base URL.
        std::string servicesUrl;
        /// The SDK configuration with a services URL ("" = the shipped one among the assets).
        std::string configJson;
        /// Where the simulated ad networks read their settings ("" = the services' /sim/networks).
        std::string adNetworksSource;
        /// The game's first start (an empty settings store); otherwise a game played before, whose
        /// first start's hold of interstitials is over.
        bool firstStart = false;
    };

    /// A 1280 × 720 screen, assets from CARWASH_ASSETS (or the default root).
    HeadlessGame();
    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// False when the local SDK did not report its start-up (or the runtime did not install).
    bool started() const { return started_; }
    /// The desktop runtime (with a services URL; null otherwise).
    zanu::ZanuDesktopRuntime* runtime() const { return runtime_.get(); }
    void frames(int n);

    eng::World world;
    eng::FrameLoop loop{world};
    eng::Input input;
    eng::Physics2D physics{world};
    eng::MemoryPrefs prefs;
    /// The cars kept in memory only: a test game never writes into a data folder.
    game::KeptCars keptCars{""};
    /// Photos go into a folder of the game's own under the temporary folder, removed with it.
    game::PhotoAlbum photos;
    eng::Application application;
    eng::Resources resources;
    eng::CommandLine commandLine;
    std::function<bool()> quitCheck;
    std::vector<std::shared_ptr<void>> keepAlive;

private:
    std::unique_ptr<zanu::ZanuLocalSdk> sdk_;
    std::shared_ptr<zanu::ZanuDesktopRuntime> runtime_;
    bool started_ = false;
};

} // namespace carwash::test
