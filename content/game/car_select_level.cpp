// The car-selection level: the menu's town with the chooser and its arrows.
#include "content/game/backdrops.h"
#include "content/game/game_levels.h"
#include "content/game/level_parts.h"
#include "game/menu/car_select_general.h"
#include "game/menu/car_select_selector.h"
#include "game/parallax/paralax_controller.h"

namespace content {

// Builds the parts under `root` and hands the level component references to those it works with:
// both parallax controllers, the back button and the selector.
void BuildCarSelect(eng::Node& root) {
    using Margin = game::ObjectPosition::MARGIN_TYPE;
    using game::LEVEL_TYPE;
    auto* level =
        AddLevel<game::CarSelect_General>(root, LEVEL_TYPE::CarSelect, LEVEL_TYPE::Menu, LEVEL_TYPE::Introduction);
    Backdrops::Sky(root);
    level->script_ParalaxClouds = eng::Ref<game::ParalaxController>(Backdrops::Clouds(root));
    Backdrops::StillTown(root);
    // The far lane at y -0.5 lies between the road's top edge at -0.35 and the near lane at -0.9,
    // where the chosen car has its place.
    level->script_ParalaxCars =
        eng::Ref<game::ParalaxController>(Backdrops::Cars(root, Backdrops::kFarLaneY, Backdrops::kBgCarsZ, Backdrops::kFarLaneScale));
    level->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));
    auto* selector = root.add<game::CarSelect_Selector>();
    selector->_transform = eng::Ref<eng::Node>(CarPlace(root, Backdrops::kLaneY));
    // The hint callback keeps this Ref instead of the raw pointer, so it can test the selector on
    // each call and answer with no hint when it is gone.
    eng::Ref<game::CarSelect_Selector> hinted(selector);
    HintHand(root, [hinted]() -> std::optional<game::HintGesture> {
        return hinted ? hinted->Hint() : std::nullopt;
    });
    selector->button_Left = eng::Ref<game::ButtonGeneral>(
        LevelButton::Build(root, {"Left", "Game/UI/Buttons/arrow_left", Margin::Left, Margin::Left, {0.08f, -0.45f},
                                  {0.1f, 0}, game::ObjectAnimation::SHOW_TYPE::position, 3, 0}));
    // Shares its offsets, show type and speed with the left arrow; only the name, art and margin
    // side differ, so change both together.
    selector->button_Right = eng::Ref<game::ButtonGeneral>(
        LevelButton::Build(root, {"Right", "Game/UI/Buttons/arrow_right", Margin::Right, Margin::Right, {0.08f, -0.45f},
                                  {0.1f, 0}, game::ObjectAnimation::SHOW_TYPE::position, 3, 0}));
    level->script_Selector = eng::Ref<game::CarSelect_Selector>(selector);
}

} // namespace content
