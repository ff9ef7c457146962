// The painting level: the dryer, the paint brush with the colour board, the
// sticker tool with the sticker board, and the wheel-disk board.
#include <string>

#include "content/game/game_levels.h"
#include "content/game/level_art.h"
#include "content/game/level_parts.h"
#include "content/game/workshop_parts.h"
#include "engine/render/sprite_renderer.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/sprite_animator.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_action_painting.h"
#include "game/workshop/workshop_cheer.h"
#include "game/workshop/workshop_general.h"
#include "game/workshop/workshop_popup_button.h"
#include "game/workshop/workshop_popup_controller.h"
#include "game/workshop/workshop_popup_fade.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_paint_brush.h"
#include "game/workshop/workshop_tool_sticker.h"

namespace content {

namespace {
using game::LEVEL_TYPE;
using TOOL = game::Workshop_Tool_General::TOOL_TYPE;
using FACE = game::Car_Face::FACE_TYPE;
using Margin = game::ObjectPosition::MARGIN_TYPE;
// These counts must match the numbered art, which starts at 0: twelve swatches are swatch_0 to
// swatch_11. A higher count would ask for pictures that need to be packaged first.
constexpr int kColours = 12, kStickers = 12, kDisks = 6;

/// One board: its choices pop up in rows of six around the screen centre, each on a slot.
void Board(eng::Node& root, game::Workshop_PopUp_Controller& popup, game::BOARD_TYPE type, int count,
           const std::string& art, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        const int row = i / 6, col = i % 6;
        // Rounds up to whole rows: 12 choices give 17 / 6 = 2 rows, and 6 choices give 11 / 6 = 1.
        const int rows = (count + 5) / 6;
        // The six columns run from -0.95 to 0.95 and the rows are centred on y = 0. For choice 7
        // of 12, row 1 and column 1 give x = -0.57 and y = 0.2 - 0.4 = -0.2.
        const eng::Vec2 at{-0.95f + 0.38f * static_cast<float>(col), 0.2f * static_cast<float>(rows - 1) - 0.4f * static_cast<float>(row)};
        // Art under "Images/" needs its extension written out here, because LevelArt adds ".png"
        // only to other paths. The delay grows by 0.02 with each choice, so the board fills one
        // after another; the twelfth starts at 0.22.
        auto* b = LevelButton::Build<game::Workshop_PopUp_Button>(
            root, {name + std::to_string(i), art + std::to_string(i) + (art.rfind("Images/", 0) == 0 ? ".bytes" : ""),
                   Margin::Center, Margin::None, at, {}, game::ObjectAnimation::SHOW_TYPE::scale, 4, 0.02f * static_cast<float>(i),
                   game::TOUCH_OBJECT_TAG::popup});
        eng::Node* container = b->node().find("Container");
        // Fetched before the slot is added, while the choice's picture is still the only renderer
        // under the container.
        eng::SpriteRenderer* image = container->getInChildren<eng::SpriteRenderer>(true);
        // Shrinks only the picture, so that the slot, which keeps its full size, can frame it.
        image->node().setLocalScale({0.8f, 0.8f, 1});
        // The slot hangs under the container and so moves with the press animation. LevelButton
        // set the layers before this node existed, which is why it takes the button's layer here.
        LevelArt::Sprite(*container, "slot", "Game/Workshop/Boards/slot", {0, 0, 0.01f})->node().setLayer(b->node().layer());
        b->boardType = type;
        // The ID is the index within its own board, so it is unique only together with the board
        // type.
        b->toolID = i;
        popup.list_Buttons.push_back(eng::Ref<game::Workshop_PopUp_Button>(b));
    }
}

// Builds the dim, the controller, the close button and the three boards. The controller has to
// exist before the boards, since each board appends its buttons to the controller's list.
game::Workshop_PopUp_Controller* PopUp(eng::Node& root) {
    eng::Node* dim = root.createChild("popup_dim");
    dim->setLocalPosition({0, 0, -2});
    dim->setLayer(game::CameraController::kUiLayer);
    eng::SpriteRenderer* sprite = LevelArt::Sprite(*dim, "image", "Game/UI/popup_dim", {0, 0, 0});
    sprite->node().setLayer(game::CameraController::kUiLayer);
    sprite->node().setLocalScale({400, 400, 1}); // 16 units each way: any view, portrait included
    // Black with alpha 0: the dim is invisible until the fade component changes it.
    sprite->color = {0, 0, 0, 0};
    auto* fade = dim->add<game::Workshop_PopUp_Fade>();
    fade->fadeSpriteRenderer = eng::Ref<eng::SpriteRenderer>(sprite);
    auto* popup = root.createChild("PopUp")->add<game::Workshop_PopUp_Controller>();
    popup->sound_WhellChange = game::SOUND_TYPE::painting_disk;
    popup->script_Fade = eng::Ref<game::Workshop_PopUp_Fade>(fade);
    // Stands at x = 1.1, to the right of the last column at 0.95, and above the upper row at 0.2.
    // One close button serves all three boards.
    popup->button_Close = eng::Ref<game::ButtonGeneral>(LevelButton::Build(
        root, {"Close", "Game/UI/Buttons/close", Margin::Center, Margin::None, {1.1f, 0.62f}, {},
               game::ObjectAnimation::SHOW_TYPE::scale, 4, 0, game::TOUCH_OBJECT_TAG::popup}));
    // All three boards share one list, 12 + 12 + 6 = 30 buttons in the same screen area, and
    // boardType tells them apart.
    Board(root, *popup, game::BOARD_TYPE::paint, kColours, "Game/Workshop/Boards/swatch_", "Colour");
    Board(root, *popup, game::BOARD_TYPE::stickers, kStickers, "Images/Stickers/painting_sticker_", "Sticker");
    Board(root, *popup, game::BOARD_TYPE::whell, kDisks, "Game/Cars/Disks/disk_", "Disk");
    return popup;
}
} // namespace

void BuildWorkshopPaint(eng::Node& root) {
    // Back leads to the menu, not to the washing level, and Next leads to the street.
    auto* level = AddLevel<game::Workshop_General>(root, LEVEL_TYPE::Workshop_Paint, LEVEL_TYPE::Menu, LEVEL_TYPE::Street);
    WorkshopRoom(root, *level);
    level->button_Back = eng::Ref<game::ButtonGeneral>(BackButton(root));
    level->button_Next = eng::Ref<game::ButtonGeneral>(NextButton(root));

    auto* action = root.createChild("Action")->add<game::Workshop_Action_Painting>();
    action->_transform = eng::Ref<eng::Node>(CarPlace(root, kWorkshopCarY));
    // Copies the level's reference, so the Next button must be stored in the level first. The
    // level and the action then refer to the same button.
    action->button_Next = level->button_Next;
    auto* cheer = action->node().add<game::Workshop_Cheer>();
    cheer->starSprite = LevelArt::LoadSprite("Game/Effects/star");
    cheer->confettiSprite = LevelArt::LoadSprite("Game/Effects/confetti");
    action->script_Cheer = eng::Ref<game::Workshop_Cheer>(cheer);
    // Created before the tool buttons, because each ToolButton call below is given this component.
    auto* marks = action->node().add<game::Workshop_Action_Buttons>();
    action->_buttons = eng::Ref<game::Workshop_Action_Buttons>(marks);
    action->button_PaintBrush =
        eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "PaintBrush", "Game/Workshop/Buttons/tool_paint", 0));
    action->button_PaintStick =
        eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "Sticker", "Game/Workshop/Buttons/tool_sticker", 1));
    action->button_Whell = eng::Ref<game::ButtonGeneral>(ToolButton(root, *marks, "Wheel", "Game/Workshop/Buttons/tool_wheel", 2));

    auto* brush = BuildTool<game::Workshop_Tool_PaintBrush>(
        root, {"paint_brush", "Game/Workshop/Tools/paint_brush", {-0.28f, 0}, {0.2f, -0.2f}, TOOL::paint_brush,
               game::SOUND_TYPE::painting_brush, FACE::smile, FACE::happy, "Game/Effects/paint_drop"});
    // The liquid is a child of the brush and so moves with it. It is a sprite of its own, which
    // lets the brush change it without touching the handle's picture.
    brush->_liquidSR = eng::Ref<eng::SpriteRenderer>(
        LevelArt::Sprite(brush->node(), "liquid", "Game/Workshop/Tools/paint_brush_liquid", {-0.195f, 0, -0.01f}));
    action->script_PaintBrush = eng::Ref<game::Workshop_Tool_PaintBrush>(brush);
    // Held through the general tool type, unlike the brush, so this field offers only what every
    // tool has.
    action->script_Sticker = eng::Ref<game::Workshop_Tool_General>(BuildTool<game::Workshop_Tool_Sticker>(
        // The tip is the stamp's face (the bottom of its picture): the sticker lands where it touches.
        root, {"sticker", "Game/Workshop/Tools/sticker", {0, -0.12f}, {0.2f, -0.2f}, TOOL::sticker,
               game::SOUND_TYPE::painting_sticker, FACE::smile, FACE::happy, ""}));

    // The dryer is the same kind of machine as the automatic washer; its tool type, sound and art
    // make it a dryer.
    auto* dryer = BuildMachine(root, "dryer", "Game/Workshop/Dryer/dryer", TOOL::auto_dry, game::SOUND_TYPE::autodrying);
    // Both fans use the same four frames, placed at x = -0.8 and 0.8. They have a z of -0.01 and
    // the air 0.01, which puts the fans and the air on opposite sides of the machine's own
    // picture.
    dryer->list_spriteAnimator = {
        eng::Ref<game::SpriteAnimator>(FrameAnimation(dryer->node(), "fan_left", "Game/Workshop/Dryer/fan_", 4, {-0.8f, 0, -0.01f}, 14)),
        eng::Ref<game::SpriteAnimator>(FrameAnimation(dryer->node(), "fan_right", "Game/Workshop/Dryer/fan_", 4, {0.8f, 0, -0.01f}, 14)),
        eng::Ref<game::SpriteAnimator>(FrameAnimation(dryer->node(), "air", "Game/Workshop/Dryer/air_", 4, {0, -0.7f, 0.01f}, 10))};
    action->script_AutoDrayer = eng::Ref<game::Workshop_Tool_AutoWashing>(dryer);
    action->script_PopUpController = eng::Ref<game::Workshop_PopUp_Controller>(PopUp(root));
    // The level sees the action only through its general type; the painting parts stay reachable
    // through `action`, which the hint below uses.
    level->script_Action = eng::Ref<game::Workshop_Action_General>(action);
    // The hint hand keeps this function for later, so it captures a reference that can be tested
    // instead of a raw pointer.
    eng::Ref<game::Workshop_Action_Painting> hinted(action);
    HintHand(root, [hinted]() -> std::optional<game::HintGesture> {
        // Once the action no longer exists the function returns no gesture instead of calling into
        // it.
        return hinted ? hinted->Hint() : std::nullopt;
    });
}

} // namespace content
