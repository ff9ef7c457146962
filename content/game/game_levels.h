#pragma once
// The game's level templates: menu, car selection, introduction, washing,
// painting and street, and the order in which they follow each other.
#include <vector>

#include "game/flow/level_prefab_controller.h"

namespace eng {
class World;
}

namespace content {

class GameLevels {
public:
    static constexpr const char* kMenuPath = "Levels/Menu";
    static constexpr const char* kCarSelectPath = "Levels/CarSelect";
    static constexpr const char* kIntroductionPath = "Levels/Introduction";
    static constexpr const char* kWashPath = "Levels/Workshop_Wash";
    static constexpr const char* kPaintPath = "Levels/Workshop_Paint";
    static constexpr const char* kStreetPath = "Levels/Street";

    /// Registers every level template and the items their backgrounds use.
    static void Register(eng::World& world);
    /// The level controller's template list.
    static std::vector<game::LevelTemplate> Templates();
};

/// Builders of the single levels (one file each).
void BuildMenu(eng::Node& root);
void BuildCarSelect(eng::Node& root);
void BuildIntroduction(eng::Node& root);
void BuildWorkshopWash(eng::Node& root);
void BuildWorkshopPaint(eng::Node& root);
void BuildStreet(eng::Node& root);

} // namespace content
