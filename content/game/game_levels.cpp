/*
 * Ties each level path to the function that builds it and, in a second list, to its LEVEL_TYPE.
 * Both lists use the same path constants, so a new level needs an entry in each.
 */
#include "content/game/game_levels.h"

#include "content/game/backdrops.h"
#include "engine/core/world.h"

namespace content {

void GameLevels::Register(eng::World& world) {
    // The level builders draw on these items, so they have to be in the same world.
    Backdrops::Register(world);
    world.registerTemplate(kMenuPath, BuildMenu);
    world.registerTemplate(kCarSelectPath, BuildCarSelect);
    world.registerTemplate(kIntroductionPath, BuildIntroduction);
    world.registerTemplate(kWashPath, BuildWorkshopWash);
    world.registerTemplate(kPaintPath, BuildWorkshopPaint);
    world.registerTemplate(kStreetPath, BuildStreet);
}

std::vector<game::LevelTemplate> GameLevels::Templates() {
    using game::LEVEL_TYPE;
    return {{kMenuPath, LEVEL_TYPE::Menu},
            {kCarSelectPath, LEVEL_TYPE::CarSelect},
            {kIntroductionPath, LEVEL_TYPE::Introduction},
            {kWashPath, LEVEL_TYPE::Workshop_Wash},
            {kPaintPath, LEVEL_TYPE::Workshop_Paint},
            {kStreetPath, LEVEL_TYPE::Street}};
}

} // namespace content
