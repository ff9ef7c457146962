/*
 * Builds a whole game around members of one object and leaves the frame stepping to the caller.
 * The constructor points the engine's and game's process-wide current services at those members,
 * adds the input and physics stages, starts or installs one SDK and then installs the game, which
 * expects all of that in place. The destructor takes it down again. Since the current pointers are
 * global, a second instance alive at the same time would take them over.
 */
#include "tests/support/headless_game.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/app/app_runner.h"
#include "engine/app/resource_loaders.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/screen.h"
#include "game/app/game_setup.h"
#include "game/flow/first_start_ad_hold.h"
#include "game/flow/level_prefab_controller.h"
#include "plugins/zanu/zanu_desktop_runtime.h"
#include "plugins/zanu/zanu_local_sdk.h"

namespace carwash::test {

HeadlessGame::HeadlessGame() : HeadlessGame(Options{}) {}

namespace {
// The process id separates test processes running side by side, the counter separates games within
// one process: carwash_photos_4711_1, then carwash_photos_4711_2.
std::filesystem::path NewPhotoFolder() {
    static int count = 0;
    return std::filesystem::temp_directory_path() /
           ("carwash_photos_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
}
} // namespace

HeadlessGame::HeadlessGame(Options options) : photos(NewPhotoFolder()), resources(eng::Resources::defaultRoot()) {
    eng::Screen::setSize(1280, 720);
    eng::Device::instance().reset();
    eng::Device::instance().setScreenSize(1280, 720);
    eng::Prefs::setCurrent(&prefs);
    // Written before InstallGame, so the game already finds the stage done when it is set up.
    if (!options.firstStart) prefs.setInt(game::FirstStartAdHold::kStageDoneKey, 1);
    game::KeptCars::setCurrent(&keptCars);
    game::PhotoAlbum::setCurrent(&photos);
    eng::Application::setCurrent(&application);
    application.setTestMode(true);
    eng::Resources::setCurrent(&resources);
    eng::registerResourceLoaders(resources);
    loop.inputStages.push_back([this] { input.beginFrame(); });
    loop.fixedStages.push_back([this](float dt) { physics.step(dt); }); // trigger areas, as the program has
    if (options.servicesUrl.empty()) {
        sdk_ = std::make_unique<zanu::ZanuLocalSdk>();
        started_ = sdk_->Start(loop);
    } else {
        zanu::ZanuDesktopOptions sdk;
        sdk.configJson = options.configJson;
        sdk.hostsBaseUrl = options.servicesUrl;
        sdk.plugin.adNetworksSource = options.adNetworksSource;
        sdk.clientIdInDataFolder = false;
        std::string error;
        runtime_ = zanu::ZanuDesktopRuntime::Install(loop, sdk, error);
        // On this path true means installed, not yet started.
        started_ = static_cast<bool>(runtime_);
    }
    eng::AppContext context{world, loop, input, commandLine, true, &quitCheck, &keepAlive, nullptr};
    game::InstallGame(context);
}

HeadlessGame::~HeadlessGame() {
    // What the game kept alive is released first, while the SDK, the world and the current
    // services still exist.
    keepAlive.clear();
    sdk_.reset();
    runtime_.reset();
    world.flushDestroys();
    game::LevelPrefabController::applicationQuit = nullptr;
    eng::Resources::setCurrent(nullptr);
    eng::Application::setCurrent(nullptr);
    eng::Prefs::setCurrent(nullptr);
    // Cleared only if still this game's own, so a replacement set meanwhile stays.
    if (game::KeptCars::current() == &keptCars) game::KeptCars::setCurrent(nullptr);
    if (game::PhotoAlbum::current() == &photos) game::PhotoAlbum::setCurrent(nullptr);
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(photos.folder(), ec);
    eng::Device::instance().reset();
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
}

} // namespace carwash::test
