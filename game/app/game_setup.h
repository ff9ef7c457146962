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

void InstallGame(eng::AppContext& context);

} // namespace game
