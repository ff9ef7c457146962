/*
 * Assembles the parts of a workshop screen from engine nodes and components, and returns pointers
 * that a level builder then wires into its own objects. Hand tools and machines follow one path: a
 * node gets its picture, a size getter measures that picture, Slide uses the measurement to place
 * the node on and off the screen, and the resulting animation is handed to the tool component. The
 * room writes its two parallax controllers straight into the level, so the level must exist first.
 * Tool buttons share one marks object, which gains an entry with each call.
 */
#include "content/game/workshop_parts.h"

#include "content/game/backdrops.h"
#include "content/game/level_art.h"
#include "content/game/level_button.h"
#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/touch_object.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/object_animation.h"
#include "game/toolkit/object_position.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/packed_frames.h"
#include "game/toolkit/sprite_animator.h"
#include "game/workshop/workshop_action_buttons.h"
#include "game/workshop/workshop_general.h"
#include "game/workshop/workshop_tool_auto_washing.h"
#include "game/workshop/workshop_tool_brush.h"
#include "game/workshop/workshop_tool_paint_brush.h"
#include "game/workshop/workshop_tool_sprayer.h"
#include "game/workshop/workshop_tool_sticker.h"
#include "game/workshop/workshop_tool_wisp.h"

namespace content {

namespace {
using Margin = game::ObjectPosition::MARGIN_TYPE;
// Larger z lies farther back: the room at 6 is behind everything here, and a hand tool at -1
// passes in front of a machine at -0.5.
constexpr float kRoomZ = 6, kToolZ = -1, kMachineZ = -0.5f;

/// Slides between a shown place and a hidden one, measured on the main camera.
game::ObjectAnimation* Slide(eng::Node& n, game::objectSizeGetter& size, Margin show, eng::Vec2 showOffset,
                             Margin hide, float speed) {
    auto* place = n.add<game::ObjectPosition>();
    // The place depends on this measurement, so callers fill the getter's sprite list before they
    // call Slide.
    place->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(&size);
    place->useCameraType = game::ObjectPosition::CAMERA_TYPE::main;
    place->showMarginType = show;
    place->hideMarginType = hide;
    place->showOffset = showOffset;
    // Set on both axes, so the same value serves tools that hide past the right margin and
    // machines that hide past the top one.
    place->hideOffset = {0.1f, 0.1f};
    // Starting hidden keeps the object out of view until something asks the returned animation to
    // show it.
    place->startVisibleType = game::ObjectPosition::VISIBLE_TYPE::hide;
    auto* slide = n.add<game::ObjectAnimation>();
    slide->script_ObjectPosition = eng::Ref<game::ObjectPosition>(place);
    // OutSine slows down on arrival and InSine gathers pace on leaving. The hide value is 1.5
    // times the show value: 3 gives 4.5 for tools, 1.5 gives 2.25 for machines.
    slide->showStruct = {speed, 0, eng::Ease::OutSine};
    slide->hideStruct = {speed * 1.5f, 0, eng::Ease::InSine};
    return slide;
}

// The emitter is a child of the tip, so it travels with the tool. It starts switched off; once on,
// 30 particles a second living 0.6 seconds keep about 18 alive.
eng::ParticleSystem* TipParticles(eng::Node& tip, const std::string& image) {
    auto* particles = tip.createChild("particles")->add<eng::ParticleSystem>();
    particles->sprite = LevelArt::LoadSprite(image);
    particles->emissionEnabled = false;
    particles->rateOverTime = 30;
    particles->startLifetime = 0.6f;
    particles->startSpeed = 0.6f;
    particles->spreadAngle = 120;
    particles->gravityModifier = 0.05f;
    particles->startSize = 0.08f;
    return particles;
}
} // namespace

void WorkshopRoom(eng::Node& root, game::Workshop_General& level) {
    Backdrops::Sky(root);
    level.script_ParalaxClouds = eng::Ref<game::ParalaxController>(Backdrops::Clouds(root, 0.45f, 0.75f));
    level.script_ParalaxCars = eng::Ref<game::ParalaxController>(Backdrops::Cars(root, 0.06f, Backdrops::kBgCarsZ, Backdrops::kWindowScale));
    // The room picture is 4.5 units wide; widened a little so 21:9 screens stay covered.
    eng::SpriteRenderer* room = LevelArt::Sprite(root, "room", "Game/Workshop/background", {0, -1, kRoomZ}, {0.5f, 0});
    // 4.5 × 1.1 gives 4.95 units, while a 21:9 view 2 units high needs about 4.67. Only x is
    // stretched, and the pivot at the bottom centre keeps the picture centred with its lower edge
    // at -1.
    room->node().setLocalScale({1.1f, 1, 1});
    // Floor below and wall above, for views taller than 2 units (screens narrower than 4:3).
    Backdrops::Ground(root, eng::Color::hex(0xC9B79C), -0.99f, kRoomZ + 0.01f);
    // The wall starts at 0.99, not 1, and sits 0.01 behind the room picture, so the two overlap
    // and no gap shows at the seam. The floor does the same at -0.99.
    eng::SpriteRenderer* wall = LevelArt::Sprite(root, "wall", "Game/UI/camera_fade", {0, 0.99f, kRoomZ + 0.01f}, {0.5f, 0});
    // With the pivot on the lower edge, this huge scale grows the wall upwards and sideways but
    // never down over the windows.
    wall->node().setLocalScale({400, 100, 1});
    wall->color = eng::Color::hex(0xFFE8C2);
}

// T must offer the fields set below, such as usingPoint, toolType and toolParticleSystem. The body
// lives in this source file, so other files can link only the kinds instantiated after it.
template <class T>
T* BuildTool(eng::Node& root, const ToolSetup& s) {
    eng::Node* n = root.createChild("tool_" + s.name);
    n->setLocalPosition({0, s.showOffset.y, kToolZ}); // the side margin places x only
    eng::SpriteRenderer* art = LevelArt::Sprite(*n, "image", s.art, {0, 0, 0});
    eng::Node* tip = n->createChild("usingPoint");
    tip->setLocalPosition({s.tip.x, s.tip.y, 0});
    auto* size = n->add<game::objectSizeGetter>();
    // Only the picture is measured; the tip, its particles and anything later attached to the tool
    // do not affect where it slides.
    size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(art)};
    // Shown and hidden places both hang on the right edge and differ by their offsets alone, so
    // the tool keeps its distance from that edge on any screen width.
    game::ObjectAnimation* slide = Slide(*n, *size, Margin::Right, s.showOffset, Margin::Right, 3);
    auto* touch = n->add<game::TouchObject>();
    touch->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::spriteRenderer;
    touch->selfSpriteRenderer = eng::Ref<eng::SpriteRenderer>(art);
    touch->cameraUsingType = game::TouchObject::CAMERA_USING_TYPE::Main;
    touch->isCanMove = true;
    // Touch events go to the tool's own node, the one that also carries the T component added
    // next.
    touch->objectEventReceiver = eng::Ref<eng::Node>(n);
    auto* tool = n->add<T>();
    tool->usingPoint = eng::Ref<eng::Node>(tip);
    tool->script_TouchObject = eng::Ref<game::TouchObject>(touch);
    tool->script_ObjectAnimation = eng::Ref<game::ObjectAnimation>(slide);
    tool->toolType = s.type;
    tool->soundType = s.sound;
    tool->smile_TouchDown = s.faceDown;
    tool->smile_TouchUp = s.faceUp;
    // With an empty image name no emitter is created and toolParticleSystem keeps its default.
    if (!s.particle.empty()) tool->toolParticleSystem = eng::Ref<eng::ParticleSystem>(TipParticles(*tip, s.particle));
    return tool;
}

// A new tool kind needs its own line here, otherwise a level that calls BuildTool with it fails to
// link.
template game::Workshop_Tool_Wisp* BuildTool<game::Workshop_Tool_Wisp>(eng::Node&, const ToolSetup&);
template game::Workshop_Tool_Brush* BuildTool<game::Workshop_Tool_Brush>(eng::Node&, const ToolSetup&);
template game::Workshop_Tool_Sprayer* BuildTool<game::Workshop_Tool_Sprayer>(eng::Node&, const ToolSetup&);
template game::Workshop_Tool_Sticker* BuildTool<game::Workshop_Tool_Sticker>(eng::Node&, const ToolSetup&);
template game::Workshop_Tool_PaintBrush* BuildTool<game::Workshop_Tool_PaintBrush>(eng::Node&, const ToolSetup&);

game::SpriteAnimator* FrameAnimation(eng::Node& parent, const std::string& name, const std::string& frames, int count,
                                     eng::Vec3 position, float fps) {
    // The machines' frames are screen-wide and shown one at a time, a few seconds a level: they
    // are decoded as they are shown.
    eng::Node* node = parent.createChild(name);
    node->setLocalPosition(position);
    auto* display = node->add<eng::SpriteRenderer>();
    // The name serves both the node and the animation. The plain image list stays empty because
    // the frames come through the packed set.
    game::SpriteAnimatorStruct loop{name, game::SpriteAnimatorStruct::LOOP_TYPE::loop, fps, {}, LevelArt::LoadFrames(frames, count)};
    // Frame 0 is put in place at once, so the renderer already has a picture when it is switched
    // on.
    if (loop.packed) display->sprite = loop.packed->Show(0);
    // Only the renderer is disabled; the node and its animator stay active.
    display->setEnabled(false);
    auto* anim = display->node().add<game::SpriteAnimator>();
    anim->selfSprite = eng::Ref<eng::SpriteRenderer>(display);
    anim->list_SpriteAnimatorStruct = {loop};
    return anim;
}

game::Workshop_Tool_AutoWashing* BuildMachine(eng::Node& root, const std::string& name, const std::string& body,
                                              game::Workshop_Tool_General::TOOL_TYPE type, game::SOUND_TYPE sound) {
    eng::Node* n = root.createChild(name);
    n->setLocalPosition({0, 0, kMachineZ});
    eng::SpriteRenderer* art = LevelArt::Sprite(*n, "body", body, {0, 0, 0});
    auto* size = n->add<game::objectSizeGetter>();
    size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(art)};
    size->isUpdateCalculation = false; // measured by the body only, not by its moving parts
    // It works at the top of the middle 2 units, over the car (a view taller than that, on a
    // narrow screen, only adds wall above it); it comes from above the screen's top.
    const float halfHeight = art->sprite ? 0.5f * art->sprite->rect.h / LevelArt::kPixelsPerUnit : 0;
    // A body 0.8 units high has halfHeight 0.4 and an offset of 0.58, so its top edge rests at
    // 0.98, just under the top of the middle 2 units. Without a sprite halfHeight is 0, which
    // avoids reading a missing picture.
    game::ObjectAnimation* slide = Slide(*n, *size, Margin::Center, {0, 1 - halfHeight - 0.02f}, Margin::Top, 1.5f);
    auto* machine = n->add<game::Workshop_Tool_AutoWashing>();
    machine->script_ObjectAnimation = eng::Ref<game::ObjectAnimation>(slide);
    machine->toolType = type;
    machine->soundType = sound;
    machine->washingTime = 5;
    auto* steam = n->createChild("steam")->add<eng::ParticleSystem>();
    steam->node().setLocalPosition({0, -0.3f, 0.01f});
    // The dryer blows steam; every other machine type gets bubbles.
    steam->sprite = LevelArt::LoadSprite(type == game::Workshop_Tool_General::TOOL_TYPE::auto_dry ? "Game/Effects/steam"
                                                                                                  : "Game/Effects/bubble");
    // Off until the machine works; then 14 particles a second living 1.2 seconds keep about 17 in
    // the air.
    steam->emissionEnabled = false;
    steam->rateOverTime = 14;
    steam->startSpeed = 0.5f;
    steam->spreadAngle = 160;
    steam->startLifetime = 1.2f;
    steam->startSize = 0.14f;
    steam->node().setLocalEuler({0, 0, 180}); // downwards, onto the car
    machine->particleSteam = eng::Ref<eng::ParticleSystem>(steam);
    return machine;
}

game::ButtonGeneral* ToolButton(eng::Node& root, game::Workshop_Action_Buttons& marks, const std::string& name,
                                const std::string& art, int row) {
    // Each row sits 0.42 lower than the one before: rows 0, 1 and 2 land at 0.3, -0.12 and -0.54.
    game::ButtonGeneral* button = LevelButton::Build(
        root, {name, art, Margin::Left, Margin::Left, {0.06f, 0.3f - 0.42f * static_cast<float>(row)}, {0.1f, 0},
               game::ObjectAnimation::SHOW_TYPE::position, 3, 0.1f * static_cast<float>(row), game::TOUCH_OBJECT_TAG::def,
               true});
    // The button must contain a node at this path, because the result is used directly as the
    // marker's parent.
    eng::Node* breathing = button->node().find("Container/Idle"); // the marker breathes with the button
    eng::SpriteRenderer* marker =
        LevelArt::Sprite(*breathing, "marker", "Game/Workshop/Buttons/marker_disabled", {0, 0, 0.01f});
    // The marker takes the button's layer explicitly, so anything that selects nodes by layer
    // treats the two alike.
    marker->node().setLayer(button->node().layer());
    // Entries are kept in call order, and a repeated name adds a second entry instead of replacing
    // the first.
    marks._buttonsInfo.push_back({name, eng::Ref<game::ButtonGeneral>(button), eng::Ref<eng::SpriteRenderer>(marker)});
    // The first button loads the two shared marker pictures; later calls find them set and leave
    // them alone.
    if (!marks._enable) marks._enable = LevelArt::LoadSprite("Game/Workshop/Buttons/marker_enabled");
    if (!marks._disable) marks._disable = LevelArt::LoadSprite("Game/Workshop/Buttons/marker_disabled");
    return button;
}

} // namespace content
