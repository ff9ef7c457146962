// The introduction: location 0 is the town, where cars passing on the other
// lane splash the car; location 1 is the country road with dirt patches.
#include <cmath>

#include "content/game/backdrops.h"
#include "content/game/game_levels.h"
#include "content/game/level_parts.h"
#include "engine/core/world.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/parallax/paralax_controller.h"
#include "game/scenes/introduction_dirty_cars.h"
#include "game/scenes/introduction_dirty_spots.h"
#include "game/scenes/introduction_general.h"
#include "game/scenes/introduction_road_cars.h"

namespace content {

namespace {
/// One passing car per car template, as background cars under the road-cars object.
void BackgroundCarsFor(game::Introduction_RoadCars& road) {
    const game::Cars_Controller* cars = game::Cars_Controller::instance.get();
    if (!cars) return;
    for (const std::string& path : cars->list_CarsPrefabPath) {
        eng::Node* car = road.node().world().instantiate(path, &road.node());
        if (!car) continue;
        car->setActive(false);
        // They drive from right to left and the car art faces right: mirrored, they face the road ahead.
        const eng::Vec3 scale = car->localScale();
        car->setLocalScale({-std::fabs(scale.x), scale.y, scale.z});
        if (auto* general = car->get<game::Car_General>()) road.list_Cars.push_back(eng::Ref<game::Car_General>(general));
    }
}
} // namespace

void BuildIntroduction(eng::Node& root) {
    using game::LEVEL_TYPE;
    auto* level = AddLevel<game::Introduction_General>(root, LEVEL_TYPE::Introduction, LEVEL_TYPE::CarSelect,
                                                       LEVEL_TYPE::Workshop_Wash);
    Backdrops::Sky(root);
    level->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));

    eng::Node* town = root.createChild("Location0");
    auto* splash = town->add<game::Introduction_Dirty_Cars>();
    splash->script_ParalaxBG = eng::Ref<game::ParalaxController>(Backdrops::Town(*town));
    splash->carContainerTransform = eng::Ref<eng::Node>(CarPlace(*town, Backdrops::kLaneY));
    // Lanes: the far one (index 0) and the near one (index 1), where the car starts.
    splash->list_RoadLines = {{0, Backdrops::kFarLaneY, 1.5f}, {0, Backdrops::kLaneY, 1}};
    auto* road = town->createChild("RoadCars")->add<game::Introduction_RoadCars>();
    BackgroundCarsFor(*road);
    splash->script_RoadCars = eng::Ref<game::Introduction_RoadCars>(road);
    level->script_Location0 = eng::Ref<game::Introduction_DirtyMain>(splash);
    town->setActive(false);

    eng::Node* country = root.createChild("Location1");
    auto* spots = country->add<game::Introduction_Dirty_Spots>();
    game::ParalaxController* bg = Backdrops::Country(*country);
    Backdrops::DirtPatches(*bg);
    spots->script_ParalaxBG = eng::Ref<game::ParalaxController>(bg);
    spots->carContainerTransform = eng::Ref<eng::Node>(CarPlace(*country, Backdrops::kLaneY));
    level->script_Location1 = eng::Ref<game::Introduction_DirtyMain>(spots);
    country->setActive(false);
}

} // namespace content
