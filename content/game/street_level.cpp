// The street: the road of the last introduction's location, the finished car
// driving on the spot, back to the menu.
#include "content/game/backdrops.h"
#include "content/game/game_levels.h"
#include "content/game/level_parts.h"
#include "content/game/keepsake_parts.h"
#include "game/parallax/paralax_controller.h"
#include "game/scenes/street_car_controller.h"
#include "game/scenes/street_general.h"

namespace content {

void BuildStreet(eng::Node& root) {
    using game::LEVEL_TYPE;
    auto* level = AddLevel<game::Street_General>(root, LEVEL_TYPE::Street, LEVEL_TYPE::Menu, LEVEL_TYPE::Menu);
    Backdrops::Sky(root);
    level->script_ParalaxLocation0 = eng::Ref<game::ParalaxController>(Backdrops::Town(root));
    level->script_ParalaxLocation1 = eng::Ref<game::ParalaxController>(Backdrops::Country(root));
    level->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));
    auto* cars = root.add<game::Street_CarController>();
    cars->_transform = eng::Ref<eng::Node>(CarPlace(root, Backdrops::kLaneY));
    level->script_CarController = eng::Ref<game::Street_CarController>(cars);
    CameraButton(root);
}

} // namespace content
