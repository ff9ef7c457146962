/*
 * Adds the camera button, the album panel and the start-again button to a level under
 * construction. Each function puts one component on the level's root, builds its button through
 * LevelButton and hands the component references to what it needs. The components themselves
 * decide what a tap does; here they only get their parts. The play button and the car chooser are
 * passed in, so the menu has to create them before it calls these functions.
 */
#include "content/game/keepsake_parts.h"

#include "content/game/level_art.h"
#include "content/game/level_button.h"
#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object.h"
#include "game/menu/menu_car_controller.h"
#include "game/menu/menu_start_again.h"
#include "game/photos/menu_album.h"
#include "game/photos/street_photo_button.h"
#include "game/toolkit/camera_controller.h"

namespace content {

namespace {
using Margin = game::ObjectPosition::MARGIN_TYPE;
using Show = game::ObjectAnimation::SHOW_TYPE;
// The flash lies further along negative z than the panel, the same direction in which the close
// and delete art is set off from the dim.
constexpr float kFlashZ = -40, kPanelZ = -20;
} // namespace

void CameraButton(eng::Node& root) {
    auto* photo = root.add<game::Street_PhotoButton>();
    photo->button_Camera = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Camera", "Game/UI/Buttons/camera", Margin::Top_right, Margin::Right, {0.06f, 0.06f}, {0.1f, 0},
               Show::position, 3, 0.3f}));
    eng::SpriteRenderer* flash = LevelArt::Sprite(root, "flash", "Game/UI/camera_fade", {0, 0, kFlashZ});
    // The scale of 400 cancels LevelArt's 400 pixels per unit, so the picture covers as many units
    // as it has pixels.
    flash->node().setLocalScale({400, 400, 1}); // 16 units square: over any screen
    // Alpha 0 keeps the flash unseen until its component raises it.
    flash->color = {1, 1, 1, 0};
    flash->node().setLayerRecursive(game::CameraController::kUiLayer);
    photo->flash = eng::Ref<eng::SpriteRenderer>(flash);
}

void AlbumPanel(eng::Node& root, game::ButtonGeneral* play) {
    auto* album = root.add<game::Menu_Album>();
    album->button_Album = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Album", "Game/UI/Buttons/album", Margin::Bottom_left, Margin::Left, {0.06f, 0.06f}, {0.1f, 0},
               Show::position, 3, 0.3f}));
    album->button_Play = eng::Ref<game::ButtonGeneral>(play);
    eng::Node* panel = root.createChild("AlbumPanel");
    panel->setLocalPosition({0, 0, kPanelZ});
    eng::SpriteRenderer* dim = LevelArt::Sprite(*panel, "dim", "Game/UI/camera_fade", {0, 0, 0});
    dim->color = eng::Color::hex(0x2B2D42);
    // Set after the hex colour, because that assignment replaces the whole colour, alpha included.
    dim->color.a = 0.85f;
    auto* blocker = dim->node().add<game::TouchObject>();
    blocker->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    blocker->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(dim);
    blocker->cameraUsingType = game::TouchObject::CAMERA_USING_TYPE::UI;
    blocker->touchObjectTag = game::TOUCH_OBJECT_TAG::popup;
    album->dim = eng::Ref<eng::SpriteRenderer>(dim);
    album->blocker = eng::Ref<game::TouchObject>(blocker);
    // Shares the sprite the dim has already loaded; it is null when that picture is missing.
    album->white = dim->sprite;
    album->closeArt = eng::Ref<eng::SpriteRenderer>(LevelArt::Sprite(*panel, "close", "Game/UI/Buttons/close", {0, 0, -0.5f}));
    album->deleteArt =
        eng::Ref<eng::SpriteRenderer>(LevelArt::Sprite(*panel, "delete", "Game/UI/Buttons/delete", {0, 0, -0.5f}));
    // Runs once the dim, close and delete nodes exist, so that they all get the UI layer.
    panel->setLayerRecursive(game::CameraController::kUiLayer);
    panel->setActive(false);
    album->panel = eng::Ref<eng::Node>(panel);
}

void StartAgainButton(eng::Node& root, game::ButtonGeneral* play, game::Menu_CarController* chooser) {
    // Left of the bottom-right corner: the car choice's right arrow comes down to it.
    auto* again = root.add<game::Menu_StartAgain>();
    again->button_StartAgain = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"StartAgain", "Game/UI/Buttons/start_again", Margin::Bottom_right, Margin::Right, {0.5f, 0.06f},
               {0.1f, 0}, Show::position, 3, 0.3f}));
    again->button_Play = eng::Ref<game::ButtonGeneral>(play);
    // Copies the chooser's reference, so the chooser must already have its left arrow when this is
    // called.
    again->button_Left = chooser->button_Left;
    again->script_CarController = eng::Ref<game::Menu_CarController>(chooser);
}

} // namespace content

