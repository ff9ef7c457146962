#pragma once
// The parallax item templates of the game's backgrounds (clouds of random
// size, passing background cars) and a cloud sky ready to go into a level.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Node;
class World;
} // namespace eng

namespace game {
class ParalaxController;
}

namespace content {

class ParalaxTemplates {
public:
    static constexpr const char* kBgCarPath = "Paralax/BgCar";
    static std::string CloudPath(int i) { return "Paralax/Cloud_" + std::to_string(i); }

    /// Registers the cloud items and the background car item (it holds one car per template path).
    static void Register(eng::World& world, const std::vector<std::string>& carTemplatePaths);
    /// A controller with one cloud layer along y = `height`, depth `z`, under `parent`;
    /// the level starts it (Init, then SetSpeed).
    static game::ParalaxController* AddClouds(eng::Node& parent, float height, float z);
};

} // namespace content
