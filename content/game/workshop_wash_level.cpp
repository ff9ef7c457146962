// The washing level: the dirty car, the wisp, the sprayer and the wheel brush
// with their buttons, the automatic wash, and the bush by the wall.
#include "content/game/game_levels.h"
#include "content/game/level_art.h"
#include "content/game/level_parts.h"
#include "content/game/workshop_parts.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object.h"
#include "game/toolkit/object_jelly.h"
#include "game/toolkit/pulse_scale.h"
#include "game/toolkit/sprite_animator.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_action_washing.h"
#include "game/workshop/workshop_bg_bush.h"
#include "game/workshop/workshop_general.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_brush.h"
#include "game/workshop/workshop_tool_sprayer.h"
#include "game/workshop/workshop_tool_wisp.h"

namespace content {

namespace {
using game::LEVEL_TYPE;
using TOOL = game::Workshop_Tool_General::TOOL_TYPE;
using FACE = game::Car_Face::FACE_TYPE;

// The root node carries the wobble and the touch, while the image child carries the frames, so
// scaling and frame changes work on separate nodes.
game::Workshop_BgBush* Bush(eng::Node& root) {
    eng::Node* n = root.createChild("bush");
    // At z 5 the bush stands just in front of the room picture, which is at 6.
    n->setLocalPosition({-1.15f, -0.52f, 5});
    eng::SpriteRenderer* art = LevelArt::Sprite(*n, "image", "Game/Workshop/Bush/bush_0", {0, 0, 0}, {0.5f, 0});
    auto* anim = art->node().add<game::SpriteAnimator>();
    anim->selfSprite = eng::Ref<eng::SpriteRenderer>(art);
    // Pingpong runs from frame 0 to 3 and back again, so the leaves never jump from the last frame
    // to the first.
    game::SpriteAnimatorStruct wave{"wave", game::SpriteAnimatorStruct::LOOP_TYPE::pingpong, 6, {}};
    // Each frame gets the same bottom-centre pivot as the first picture; a different one would
    // make the bush shift as the frames change.
    for (int i = 0; i < 4; ++i) wave.list_Img.push_back(LevelArt::LoadSprite("Game/Workshop/Bush/bush_" + std::to_string(i), {0.5f, 0}));
    anim->list_SpriteAnimatorStruct = {wave};
    auto* jelly = n->add<game::Object_Jelly>();
    // The node's origin is at the foot of the picture, so a change of its scale leaves the bush
    // standing on the same spot.
    jelly->_transform = eng::Ref<eng::Node>(n);
    jelly->_scaleA = 0.25f; // a wobble a child sees from across the room
    jelly->_time = 1.2f;
    auto* touch = n->add<game::TouchObject>();
    touch->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    // The touch area follows the picture, and the touch object is handed to the bush component
    // directly below.
    touch->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(art);
    auto* bush = n->add<game::Workshop_BgBush>();
    bush->_touchObject = eng::Ref<game::TouchObject>(touch);
    bush->_jelly = {eng::Ref<game::Object_Jelly>(jelly)};
    bush->_anim = {eng::Ref<game::SpriteAnimator>(anim)};
    return bush;
}
} // namespace

// Order matters here: the level comes before the room that fills it, the Next button before the
// action that shares it, and the marks before the tool buttons that register in them.
void BuildWorkshopWash(eng::Node& root) {
    auto* level = AddLevel<game::Workshop_General>(root, LEVEL_TYPE::Workshop_Wash, LEVEL_TYPE::Menu,
                                                   LEVEL_TYPE::Workshop_Paint);
    WorkshopRoom(root, *level);
    level->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));
    level->button_Next = eng::Ref<game::ButtonGeneral>(NextButton(root));
    level->button_Next->node().add<game::Pulse_Scale>(); // invites once the car is clean

    auto* action = root.createChild("Action")->add<game::Workshop_Action_Washing>();
    action->_transform = eng::Ref<eng::Node>(CarPlace(root, kWorkshopCarY));
    // The level and the action hold the same button, so what the washing action does to it shows
    // on the button the level listens to.
    action->button_Next = level->button_Next;
    action->sparkleSprite = LevelArt::LoadSprite("Game/Effects/sparkle");
    // Placed on the action's own node and created before the buttons, since each ToolButton call
    // appends its entry to it.
    auto* marks = action->node().add<game::Workshop_Action_Buttons>();
    action->_buttons = eng::Ref<game::Workshop_Action_Buttons>(marks);
    // The last argument is the row, so the wisp is on top, the sprayer in the middle and the brush
    // at the bottom.
    action->button_Wisp = eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "Wisp", "Game/Workshop/Buttons/tool_wisp", 0));
    action->button_Sprayer =
        eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "Sprayer", "Game/Workshop/Buttons/tool_sprayer", 1));
    action->button_Brush = eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "Brush", "Game/Workshop/Buttons/tool_brush", 2));

    // The wisp works with the middle of its sponge (the picture's upper part), where the child sees it.
    action->script_Wisp = eng::Ref<game::Workshop_Tool_General>(BuildTool<game::Workshop_Tool_Wisp>(
        root, {"wisp", "Game/Workshop/Tools/wisp", {0, 0.07f}, {0.2f, -0.1f}, TOOL::wisp, game::SOUND_TYPE::washing_wisp,
               FACE::smile, FACE::happy, "Game/Effects/bubble"}));
    // The tip lies 0.3 left of the origin because the tool waits at the right edge and reaches
    // towards the car. Its y offset of -0.6 makes it wait lower than the wisp at -0.1 and the
    // sprayer at -0.2.
    action->script_Brush = eng::Ref<game::Workshop_Tool_General>(BuildTool<game::Workshop_Tool_Brush>(
        root, {"wash_brush", "Game/Workshop/Tools/wash_brush", {-0.3f, 0}, {0.2f, -0.6f}, TOOL::wash_brush,
               game::SOUND_TYPE::washing_brush, FACE::smile, FACE::happy, "Game/Effects/bubble"}));
    // Kept under its own type, since the spray animation still has to be attached and
    // script_Sprayer takes this type, not the general one.
    auto* sprayer = BuildTool<game::Workshop_Tool_Sprayer>(
        root, {"sprayer", "Game/Workshop/Tools/sprayer", {-0.6f, 0.05f}, {0.2f, -0.2f}, TOOL::sprayer,
               game::SOUND_TYPE::washing_sprayer, FACE::smile, FACE::happy, "Game/Effects/water_drop"});
    // As a child of the sprayer the spray moves with it. It sits at -0.55, next to the tip at
    // -0.6, and 0.01 behind the tool's picture.
    sprayer->spriteAnimator = eng::Ref<game::SpriteAnimator>(
        FrameAnimation(sprayer->node(), "spray", "Game/Workshop/Tools/sprayer_spray_", 4, {-0.55f, 0.05f, 0.01f}, 12));
    action->script_Sprayer = eng::Ref<game::Workshop_Tool_Sprayer>(sprayer);

    auto* wash = BuildMachine(root, "autowash", "Game/Workshop/AutoWash/autowash", TOOL::auto_wash, game::SOUND_TYPE::autowash);
    // Both animations lie behind the machine's body, the rollers at 0.005 and the water deeper at
    // 0.01. Four frames at 12 and at 10 a second loop in about 0.33 and 0.4 seconds, so the two
    // drift apart and meet again only every 2 seconds.
    wash->list_spriteAnimator = {
        eng::Ref<game::SpriteAnimator>(FrameAnimation(wash->node(), "rollers", "Game/Workshop/AutoWash/roller_", 4, {0, -0.35f, 0.005f}, 12)),
        eng::Ref<game::SpriteAnimator>(FrameAnimation(wash->node(), "water", "Game/Workshop/AutoWash/water_", 4, {0, -0.7f, 0.01f}, 10))};
    action->script_AutoWashing = eng::Ref<game::Workshop_Tool_AutoWashing>(wash);
    action->_bgBush = eng::Ref<game::Workshop_BgBush>(Bush(root));
    level->script_Action = eng::Ref<game::Workshop_Action_General>(action);
    // The lambda outlives this function, so it holds its own copy of the reference and tests it on
    // each call; an empty reference gives no gesture.
    eng::Ref<game::Workshop_Action_Washing> hinted(action);
    HintHand(root, [hinted]() -> std::optional<game::HintGesture> {
        return hinted ? hinted->Hint() : std::nullopt;
    });
}

} // namespace content
