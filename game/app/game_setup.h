#pragma once
// Builds the game into a running program: the engine services the game uses
// (sound through the engine mixer, touches from the engine input, the safe
// area from the device), the persistent controllers of the one game scene
// (cameras, camera fade, audio, touch dispatcher), the level controller with
// the demo level templates (which starts the SDK and the first level), and the
// quit check (the SDK's quit, or the Exit level without an SDK).
namespace eng {
struct AppContext;
}

namespace game {

/// Scene numbers of the program: the SDK's preloader first, then the game.
constexpr int kPreloaderScene = 0;
constexpr int kGameScene = 1;

/// The services and the game scene built at once (the game scene started alone; the level
/// controller starts the SDK itself then).
void InstallGame(eng::AppContext& context);
/// The services, and scenes 0 and 1 registered with scene 0 loaded: its ZanuPreloader starts the
/// SDK, fades to black through the SDK's fader and loads the game scene.
void InstallGameScenes(eng::AppContext& context);

} // namespace game
