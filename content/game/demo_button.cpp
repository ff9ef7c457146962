/*
 * Assembles one button: a root node, a Container below it and the image inside. Components are
 * created in the order they depend on each other: the image feeds the size getter, that feeds the
 * position, and the position feeds the slide. Touch, press and slide are then handed to the
 * ButtonGeneral that is returned.
 */
#include "content/game/demo_button.h"

#include "content/game/demo_art.h"
#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object.h"
#include "game/toolkit/button_general.h"
#include "game/toolkit/button_general_animation.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_size_getter.h"

namespace content {

game::ButtonGeneral* DemoButton::Build(eng::Node& parent, const DemoButtonSetup& setup) {
    using game::ObjectPosition;
    eng::Node* root = parent.createChild("button_" + setup.name);
    // The press animation works on this node while the slide belongs to the root, so the two do
    // not overwrite each other's transform.
    eng::Node* container = root->createChild("Container");
    eng::SpriteRenderer* art = DemoArt::Sprite(*container, "image", setup.art, {0, 0, 0});

    auto* size = root->add<game::objectSizeGetter>();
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
    // Hiding is half again as fast as showing and has no delay: a speed of 3 gives 4.5.
    slide->hideStruct = {setup.speed * 1.5f, 0, eng::Ease::InQuad};

    auto* touch = root->add<game::TouchObject>();
    touch->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    touch->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(art);
    touch->cameraUsingType = game::TouchObject::CAMERA_USING_TYPE::UI;

    auto* press = root->add<game::ButtonGeneral_Animation>();
    press->containerTransform = eng::Ref<eng::Node>(container);

    auto* button = root->add<game::ButtonGeneral>();
    button->script_TouchObject = eng::Ref<game::TouchObject>(touch);
    button->script_Animation = eng::Ref<game::ButtonGeneral_Animation>(press);
    button->script_ObjectAnimation = eng::Ref<game::ObjectAnimation>(slide);
    button->soundTypeTap = game::SOUND_TYPE::button;

    // Done last, because the recursion reaches only children that exist by now; one added later
    // would have to be given the layer separately.
    root->setLayerRecursive(game::CameraController::kUiLayer);
    return button;
}

} // namespace content
