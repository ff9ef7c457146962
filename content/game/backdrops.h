#pragma once
// The levels' scrolling backgrounds: the sky, drifting clouds, passing
// background cars, and the two road locations (town and country) with their
// hills, scenery and road, all as parallax layers of pooled items.
#include "engine/core/math.h"

namespace eng {
class Node;
class World;
} // namespace eng

namespace game {
class ParalaxController;
class ParalaxLayer;
} // namespace game

namespace content {

class Backdrops {
public:
    // Depths (world z): larger is farther; the camera looks from z -10.
    static constexpr float kSkyZ = 9, kCloudZ = 8.5f, kHillsFarZ = 8, kHillsNearZ = 7.5f, kSceneryZ = 7,
                           kBgCarsZ = 6.5f, kRoadZ = 6, kPatchZ = 5.9f;
    /// The road's top edge and the near lane where the player's car drives.
    static constexpr float kRoadTop = -0.35f, kLaneY = -0.9f, kFarLaneY = -0.5f;

    /// Registers the item templates the layers take from their pools.
    static void Register(eng::World& world);

    /// More asphalt (or floor) under the road, down past the bottom of any view.
    static void Ground(eng::Node& parent, eng::Color colour = eng::Color::hex(0x5B6470), float top = kRoadTop - 0.64f,
                       float z = kRoadZ + 0.01f);
    /// A sky stretched across any screen.
    static void Sky(eng::Node& parent);
    /// Clouds drifting left, between y `low` and `high`.
    static game::ParalaxController* Clouds(eng::Node& parent, float low = 0.45f, float high = 0.85f);
    /// The sizes of background cars: on the menu's far lane, and seen through the workshop's windows.
    static constexpr float kFarLaneScale = 0.6f, kWindowScale = 0.35f;
    /// Background cars driving on the spot on a far lane at `y`, shrunk by `scale` (one of the two above).
    static game::ParalaxController* Cars(eng::Node& parent, float y, float z, float scale);
    /// The town standing still behind the road (the menu, where the car waits).
    static void StillTown(eng::Node& parent);
    /// The town road: hills, houses, shops and lamps, the road.
    static game::ParalaxController* Town(eng::Node& parent);
    /// The country road: hills, trees, barn and windmill, fences, the road.
    static game::ParalaxController* Country(eng::Node& parent);
    /// Dirt patches on the country road (trigger areas for the wheels), as a layer of `road`.
    static void DirtPatches(game::ParalaxController& road);
};

} // namespace content
