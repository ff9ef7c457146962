#pragma once
// The two demo levels as level templates: a menu in town (play and exit) and
// a street in the country (back and next). Play and next lead on, back goes
// to the menu, the menu's exit quits.
#include <vector>

#include "game/flow/level_prefab_controller.h"

namespace eng {
class World;
}

namespace content {

class DemoLevels {
public:
    static constexpr const char* kMenuPath = "Levels/Menu";
    static constexpr const char* kStreetPath = "Levels/Street";

    /// Registers both templates on `world`.
    static void Register(eng::World& world);
    /// The template list for LevelPrefabController, menu first.
    static std::vector<game::LevelTemplate> Templates();
};

} // namespace content
