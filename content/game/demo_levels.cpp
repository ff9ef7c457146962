/*
 * Builds the two demo levels out of packaged sprites and offers their builders as templates. A
 * builder creates the DemoLevel first, because Sky and AddButton append to its lists, then sets
 * the scenery and adds the buttons last. Hills, houses, road and ground take their heights from
 * kRoadTop, while the depth constants decide what covers what.
 */
#include "content/game/demo_levels.h"

#include "content/game/demo_art.h"
#include "content/game/demo_button.h"
#include "content/game/demo_level.h"
#include "content/game/paralax_templates.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/button_general.h"

namespace content {
namespace {

using game::LEVEL_TYPE;
using Margin = game::ObjectPosition::MARGIN_TYPE;

// Depths (world z): larger is farther; the camera looks from z -10.
constexpr float kSkyZ = 9, kCloudZ = 8, kHillsFarZ = 7, kHillsNearZ = 6, kScenery = 5, kRoadZ = 4, kCarZ = 1;
// The road tiles are 260 px (0.65 units) tall along the bottom of the view;
// the lower lane runs about 0.5 units under the road's top edge.
constexpr float kRoadTop = -0.35f, kLaneY = -0.86f;

// The clouds are a parallax layer; the level starts it with the cloud speed.
constexpr float kCloudSpeed = -0.5f;

void Sky(eng::Node& root, DemoLevel& level) {
    eng::SpriteRenderer* sky = DemoArt::Sprite(root, "sky", "Game/Scenery/sky", {0, 0, kSkyZ});
    // 0.16 * 40 makes the sky 6.4 units wide; its height is left as drawn.
    sky->node().setLocalScale({40, 1, 1}); // 0.16 units wide; stretched across any screen
    game::ParalaxController* clouds = ParalaxTemplates::AddClouds(root, 0.72f, kCloudZ);
    // DemoLevel::Init goes through this list to start the layers, so the clouds get their speed
    // only by being entered here.
    level.list_Paralax.push_back({eng::Ref<game::ParalaxController>(clouds), kCloudSpeed});
}

// Below the road, more asphalt: a screen narrower than 4:3 sees more than the 2 units
// between y = -1 and 1 (the cameras then show a 4:3 width and a taller view).
void Ground(eng::Node& root) {
    // The pivot is the top edge, at -0.35 - 0.64 = -0.99. The road tiles end at -1, so the two
    // overlap by 0.01 and no gap shows; the slightly larger z keeps this strip behind the road.
    eng::SpriteRenderer* ground = DemoArt::Sprite(root, "ground", "Game/UI/camera_fade", {0, kRoadTop - 0.64f, kRoadZ + 0.01f},
                                                  {0.5f, 1});
    ground->node().setLocalScale({400, 100, 1}); // 0.04 units square: 16 by 4 units
    ground->color = eng::Color::hex(0x5B6470); // the road's asphalt
}

void Hills(eng::Node& root) {
    // Two tiles 4 units wide have their centres at -2 and 2 and cover x from -4 to 4. The near
    // hills start 0.05 below the road's top edge, so the road, which is closer to the camera,
    // hides their base.
    DemoArt::Row(root, "Game/Scenery/hills_far", 4, 2, {0, kRoadTop + 0.2f, kHillsFarZ}, {0.5f, 0});
    DemoArt::Row(root, "Game/Scenery/hills_near", 4, 2, {0, kRoadTop - 0.05f, kHillsNearZ}, {0.5f, 0});
}

DemoLevel* Level(eng::Node& root, LEVEL_TYPE current, LEVEL_TYPE prev, LEVEL_TYPE next) {
    auto* level = root.add<DemoLevel>();
    level->curentLevel = current;
    level->prevLevel = prev;
    level->nextLevel = next;
    return level;
}

// The button is built hidden, and only those in list_Buttons are wired, shown and later hidden by
// the level. A button left out of the list would never appear.
void AddButton(DemoLevel& level, const DemoButtonSetup& setup, DemoLevel::BUTTON_ACTION action) {
    game::ButtonGeneral* button = DemoButton::Build(level.node(), setup);
    level.list_Buttons.push_back({eng::Ref<game::ButtonGeneral>(button), action});
}

void BuildMenu(eng::Node& root) {
    DemoLevel* level = Level(root, LEVEL_TYPE::Menu, LEVEL_TYPE::Exit, LEVEL_TYPE::Street);
    Sky(root, *level);
    Hills(root);
    eng::Node* town = root.createChild("Town");
    // The art name serves both as node name and as the last part of the image path: "shop" loads
    // Game/Scenery/Town/shop and stands at x = -0.2. All items share one depth, so their x values
    // have to keep them apart.
    const struct {
        const char* art;
        float x;
    } houses[] = {{"house_0", -1.45f}, {"tree", -0.85f}, {"shop", -0.2f}, {"house_1", 0.55f},
                  {"lamp", 1.05f},     {"house_2", 1.5f}, {"house_3", -2.1f}, {"tree", 2.1f}};
    // The bottom pivot sits 0.02 below the road's top edge, at -0.37, and the road in front covers
    // the seam.
    for (const auto& h : houses)
        DemoArt::Sprite(*town, h.art, std::string("Game/Scenery/Town/") + h.art, {h.x, kRoadTop - 0.02f, kScenery},
                        {0.5f, 0});
    // Three tiles 2 units wide cover x from -3 to 3. They hang from kRoadTop by their top edge,
    // unlike the scenery, which stands on its bottom edge.
    DemoArt::Row(root, "Game/Scenery/Town/road", 2, 3, {0, kRoadTop, kRoadZ}, {0.5f, 1});
    Ground(root);
    // The result is not needed: if car 1 is not in the list, the level is built without a car.
    DemoArt::Car(root, 1, {0, kLaneY, kCarZ});

    // This button grows in place instead of sliding, so it names no hide margin, and its speed of
    // 2.5 is scale per second.
    AddButton(*level,
              {"Play", "Game/UI/Buttons/play", Margin::Center, Margin::None, {0, 0.42f}, {}, 
               game::ObjectAnimation::SHOW_TYPE::scale, 2.5f, 0.2f},
              DemoLevel::BUTTON_ACTION::complete);
    // The delay of 0.35 against 0.2 for Play brings the buttons in one after the other.
    AddButton(*level,
              {"Exit", "Game/UI/Buttons/exit", Margin::Top_right, Margin::Right, {0.06f, 0.06f}, {0.1f, 0},
               game::ObjectAnimation::SHOW_TYPE::position, 3, 0.35f},
              DemoLevel::BUTTON_ACTION::back);
}

void BuildStreet(eng::Node& root) {
    // Previous and next are both Menu, so either button of this level leads there.
    DemoLevel* level = Level(root, LEVEL_TYPE::Street, LEVEL_TYPE::Menu, LEVEL_TYPE::Menu);
    Sky(root, *level);
    Hills(root);
    eng::Node* country = root.createChild("Country");
    const struct {
        const char* art;
        float x;
    } items[] = {{"tree_pine", -2.0f}, {"barn", -1.2f},      {"tree_round", -0.45f}, {"windmill", 0.5f},
                 {"tree_pine", 1.15f}, {"tree_round", 1.9f}};
    for (const auto& it : items)
        DemoArt::Sprite(*country, it.art, std::string("Game/Scenery/Country/") + it.art,
                        {it.x, kRoadTop - 0.02f, kScenery}, {0.5f, 0});
    // The windmill's sails turn round their hub near the top of the tower.
    eng::SpriteRenderer* sails =
        DemoArt::Sprite(*country, "windmill_sails", "Game/Scenery/Country/windmill_sails",
                        {0.5f, kRoadTop + 0.66f, kScenery - 0.01f});
    // A fixed tilt about the sprite's centre pivot, which keeps the sails on the hub. Their x of
    // 0.5 repeats the windmill's x in the table above; move both together.
    sails->node().setLocalEuler({0, 0, 20});
    // Four pieces 1 unit wide cover x from -2 to 2. At depth 4.9 the fence is in front of the
    // trees and the sails (4.99) but behind the road (4).
    DemoArt::Row(*country, "Game/Scenery/Country/fence", 1, 4, {0, kRoadTop - 0.04f, kScenery - 0.1f}, {0.5f, 0});
    DemoArt::Row(root, "Game/Scenery/Country/road", 2, 3, {0, kRoadTop, kRoadZ}, {0.5f, 1});
    Ground(root);
    DemoArt::Car(root, 4, {-0.3f, kLaneY, kCarZ});

    AddButton(*level,
              {"Back", "Game/UI/Buttons/back", Margin::Top_left, Margin::Left, {0.06f, 0.06f}, {0.1f, 0},
               game::ObjectAnimation::SHOW_TYPE::position, 3, 0.2f},
              DemoLevel::BUTTON_ACTION::back);
    AddButton(*level,
              {"Next", "Game/UI/Buttons/next", Margin::Bottom_right, Margin::Right, {0.08f, 0.08f}, {0.1f, 0},
               game::ObjectAnimation::SHOW_TYPE::position, 3, 0.45f},
              DemoLevel::BUTTON_ACTION::complete);
}

} // namespace

// GameLevels uses the same two path strings, so within one world the paths alone do not tell the
// two sets apart.
void DemoLevels::Register(eng::World& world) {
    world.registerTemplate(kMenuPath, BuildMenu);
    world.registerTemplate(kStreetPath, BuildStreet);
}

// The paths must match those given to Register; a new level needs an entry in both places.
std::vector<game::LevelTemplate> DemoLevels::Templates() {
    return {{kMenuPath, LEVEL_TYPE::Menu}, {kStreetPath, LEVEL_TYPE::Street}};
}

} // namespace content
