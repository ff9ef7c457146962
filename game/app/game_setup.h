#pragma once
// Builds the game into a running program: services, scenes and the first level.
namespace eng {
struct AppContext;
}

namespace game {

void InstallGame(eng::AppContext& context);

} // namespace game
