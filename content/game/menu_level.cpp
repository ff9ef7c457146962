// The menu: sky, clouds, town and road, background cars on the far lane, the
// car chooser on the near lane, the menu panel and the car-choice panel.
#include "content/game/backdrops.h"
#include "content/game/game_levels.h"
#include "content/game/level_art.h"
#include "content/game/level_parts.h"
#include "content/game/keepsake_parts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/anim/keyframe_animator.h"
#include "game/menu/animation_offset.h"
#include "game/menu/button_sound.h"
#include "game/menu/menu_car_controller.h"
#include "game/menu/menu_general.h"
#include "game/menu/menu_ui_car_select.h"
#include "game/menu/menu_ui_controller.h"
#include "game/menu/menu_ui_menu.h"
#include "game/parallax/paralax_controller.h"

namespace content {

namespace {
using Margin = game::ObjectPosition::MARGIN_TYPE;
using Show = game::ObjectAnimation::SHOW_TYPE;
using game::LEVEL_TYPE;

/// The play button breathes: a slow looping squash, started at a random phase.
void Breathe(game::ButtonGeneral& button) {
    // Relies on the child name that LevelButton gives the press container. Scaling this node
    // leaves the button's root free for its own show animation.
    eng::Node* container = button.node().find("Container");
    auto* animator = button.node().add<eng::KeyframeAnimator>();
    animator->target = eng::Ref<eng::Node>(container);
    // The last key equals the first, so the loop closes without a jump after 1.8 seconds. At 0.6
    // the button is 8% wider and 6% lower, at 1.2 it is 5% narrower and 6% taller.
    animator->keys = {{0, {1, 1, 1}, {}}, {0.6f, {1.08f, 0.94f, 1}, {}}, {1.2f, {0.95f, 1.06f, 1}, {}}, {1.8f, {1, 1, 1}, {}}};
    auto* offset = button.node().add<game::Animation_Offset>();
    offset->buttonAnimator = eng::Ref<eng::KeyframeAnimator>(animator);
}
} // namespace

// The buttons of both panels hang under the root, while the UI node carries the panel components
// that refer to them. The order matters: references are copied from one component to the next, so
// a button must be stored before a later step reads it.
void BuildMenu(eng::Node& root) {
    // The previous level is Exit, so going back from the menu leaves the game instead of opening
    // another level.
    auto* level = AddLevel<game::Menu_General>(root, LEVEL_TYPE::Menu, LEVEL_TYPE::Exit, LEVEL_TYPE::Introduction);
    Backdrops::Sky(root);
    level->script_ParalaxClouds = eng::Ref<game::ParalaxController>(Backdrops::Clouds(root));
    Backdrops::StillTown(root);
    level->script_ParalaxCars =
        eng::Ref<game::ParalaxController>(Backdrops::Cars(root, Backdrops::kFarLaneY, Backdrops::kBgCarsZ, Backdrops::kFarLaneScale));

    // Menu panel; the rate button is the fourth entry.
    eng::Node* ui = root.createChild("UI");
    auto* menu = ui->add<game::Menu_UI_Menu>();
    menu->button_Play = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Play", "Game/UI/Buttons/play", Margin::Center, Margin::None, {0, 0.42f}, {}, Show::scale, 2.5f, 0.1f}));
    // Needs the finished button, because it searches the button's nodes for the container.
    Breathe(*menu->button_Play);
    menu->button_Exit = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Exit", "Game/UI/Buttons/exit", Margin::Top_right, Margin::Right, {0.06f, 0.06f}, {0.1f, 0},
              Show::position, 3, 0.2f}));
    // The field button_Site holds the button that carries the settings art.
    menu->button_Site = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Settings", "Game/UI/Buttons/settings", Margin::Top_left, Margin::Left, {0.06f, 0.06f}, {0.1f, 0},
              Show::position, 3, 0.2f}));
    // Shares the top-left margin with the settings button but sits 0.4 further in (0.46 against
    // 0.06), so the two stand side by side. Its show starts 0.1 later.
    menu->button_Rate = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Rate", "Game/UI/Buttons/rate", Margin::Top_left, Margin::Left, {0.46f, 0.06f}, {0.1f, 0},
              Show::position, 3, 0.3f}));
    // Kept as a ButtonSound pointer, because the renderer and the two sprites below are fields of
    // that kind.
    auto* sound = LevelButton::Build<game::ButtonSound>(
        root, {"Sound", "Game/UI/Buttons/sound_on", Margin::Top_right, Margin::Right, {0.46f, 0.06f}, {0.1f, 0},
              Show::position, 3, 0.3f});
    // The renderer is on the image node below the container, not on the button's own node, so it
    // is searched for among the children.
    sound->_spriteRenderer = eng::Ref<eng::SpriteRenderer>(sound->node().getInChildren<eng::SpriteRenderer>(true));
    sound->_spriteOn = LevelArt::LoadSprite("Game/UI/Buttons/sound_on");
    sound->_spriteOff = LevelArt::LoadSprite("Game/UI/Buttons/sound_off");
    menu->button_Sound = eng::Ref<game::ButtonSound>(sound);
    // Filled after all five buttons exist, since the list copies their references. Keep the order:
    // the rate button must remain the fourth entry, index 3.
    menu->list_Buttons = {menu->button_Play, menu->button_Exit, menu->button_Site, menu->button_Rate,
                          eng::Ref<game::ButtonGeneral>(sound)};
    // Passes the play button on to the album, so it has to follow the creation of that button.
    AlbumPanel(root, menu->button_Play.get());

    // Car-choice panel: back and the two arrows.
    auto* select = ui->add<game::Menu_UI_CarSelect>();
    select->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));
    // With a side margin the offset's x is the distance from the edge, and its y becomes the
    // height of the button's root: both arrows stand at y = -0.45, below the middle.
    select->button_Left = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Left", "Game/UI/Buttons/arrow_left", Margin::Left, Margin::Left, {0.08f, -0.45f}, {0.1f, 0},
              Show::position, 3, 0}));
    select->button_Right = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Right", "Game/UI/Buttons/arrow_right", Margin::Right, Margin::Right, {0.08f, -0.45f}, {0.1f, 0},
              Show::position, 3, 0}));
    // These are the same three buttons the chooser gets below; the panel and the chooser share
    // them rather than having their own.
    select->list_Buttons = {select->button_Back, select->button_Left, select->button_Right};

    auto* controller = ui->add<game::Menu_UI_Controller>();
    controller->script_UIMenu = eng::Ref<game::Menu_UI_Menu>(menu);
    controller->script_UICarSelect = eng::Ref<game::Menu_UI_CarSelect>(select);
    level->script_UIController = eng::Ref<game::Menu_UI_Controller>(controller);

    auto* chooser = root.add<game::Menu_CarController>();
    chooser->_transform = eng::Ref<eng::Node>(CarPlace(root, Backdrops::kLaneY));
    // The chooser takes its buttons from the car-choice panel, so that panel must be complete by
    // now.
    chooser->button_Back = select->button_Back;
    chooser->button_Left = select->button_Left;
    chooser->button_Right = select->button_Right;
    level->script_CarController = eng::Ref<game::Menu_CarController>(chooser);
    // Stays behind the assignments above, because it copies the chooser's left arrow at the moment
    // of the call.
    StartAgainButton(root, menu->button_Play.get(), chooser);
}

} // namespace content
