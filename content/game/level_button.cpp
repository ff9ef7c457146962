/*
 * Assembles a button in two steps: BuildNode creates the nodes with their size, placement, slide,
 * touch and press components, then the template in the header adds the button component and Wire
 * connects it to them. The slide moves the root, the press animation works on the container below
 * it, and the picture sits at the bottom. The result starts hidden, and the level has to
 * initialise and show it.
 */
#include "content/game/level_button.h"

#include "content/game/level_art.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object.h"
#include "game/toolkit/button_general_animation.h"
#include "game/toolkit/button_general_idle_animation.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_size_getter.h"

namespace content {

eng::Node* LevelButton::BuildNode(eng::Node& parent, const LevelButtonSetup& setup) {
    using game::ObjectPosition;
    // The "Container" child made below is looked up by name elsewhere, by the menu's play button
    // and the workshop's boards, so its name has to stay.
    eng::Node* root = parent.createChild("button_" + setup.name);
    // Side margins place x only: the offset's y is the button's height on the screen.
    if (setup.showMargin == ObjectPosition::MARGIN_TYPE::Left || setup.showMargin == ObjectPosition::MARGIN_TYPE::Right)
        root->setLocalPosition({0, setup.showOffset.y, 0});
    eng::Node* container = root->createChild("Container");
    // The idle animation breathes on a node of its own under the press animation's container, so
    // neither stops the other nor the root's slide.
    eng::Node* idleNode = setup.idle ? container->createChild("Idle") : container;
    eng::SpriteRenderer* art = LevelArt::Sprite(*idleNode, "image", setup.art, {0, 0, 0});

    auto* size = root->add<game::objectSizeGetter>();
    // The size is taken from the picture, and the placement below uses it through
    // script_objectSizeGetter.
    size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(art)};

    auto* place = root->add<ObjectPosition>();
    place->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(size);
    place->useCameraType = ObjectPosition::CAMERA_TYPE::ui;
    place->showMarginType = setup.showMargin;
    place->hideMarginType = setup.hideMargin;
    place->showOffset = setup.showOffset;
    place->hideOffset = setup.hideOffset;
    place->startVisibleType = ObjectPosition::VISIBLE_TYPE::hide;

    auto* slide = root->add<game::ObjectAnimation>();
    slide->script_ObjectPosition = eng::Ref<ObjectPosition>(place);
    slide->showType = setup.showType;
    slide->showStruct = {setup.speed, setup.delay, eng::Ease::OutBack};
    // Hiding runs at one and a half times the show speed and without a delay: a speed of 3 hides
    // at 4.5.
    slide->hideStruct = {setup.speed * 1.5f, 0, eng::Ease::InQuad};

    auto* touch = root->add<game::TouchObject>();
    touch->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    // The touch area follows the picture's renderer, so a tap counts where the art is.
    touch->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(art);
    touch->cameraUsingType = game::TouchObject::CAMERA_USING_TYPE::UI;
    touch->touchObjectTag = setup.tag;

    auto* press = root->add<game::ButtonGeneral_Animation>();
    press->containerTransform = eng::Ref<eng::Node>(container);
    // Only an idle button has the extra node; otherwise idleNode is the container itself and no
    // idle animation is added.
    if (setup.idle) {
        auto* idle = idleNode->add<game::ButtonGeneral_IdleAnimation>();
        idle->idleTransform = eng::Ref<eng::Node>(idleNode);
        idle->Init();
        press->script_IdleAnimation = eng::Ref<game::ButtonGeneral_IdleAnimation>(idle);
    }
    // Comes last so that the container, the idle node and the picture all exist and get the UI
    // layer.
    root->setLayerRecursive(game::CameraController::kUiLayer);
    return root;
}

// Finds the components by type on the button's own node, so BuildNode must have added them there
// first. The setup is not needed at this point.
void LevelButton::Wire(game::ButtonGeneral& button, const LevelButtonSetup&) {
    eng::Node& root = button.node();
    button.script_TouchObject = eng::Ref<game::TouchObject>(root.get<game::TouchObject>());
    button.script_Animation = eng::Ref<game::ButtonGeneral_Animation>(root.get<game::ButtonGeneral_Animation>());
    button.script_ObjectAnimation = eng::Ref<game::ObjectAnimation>(root.get<game::ObjectAnimation>());
    button.soundTypeTap = game::SOUND_TYPE::button;
}

} // namespace content
