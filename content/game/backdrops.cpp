/*
 * Registers templates for scrolling scenery under string paths, then builds backdrops out of them.
 * A builder such as Town makes a node with a controller and calls AddLayer for its depth bands; a
 * layer stores paths, not objects, so a path must match a registered template by the time items
 * are made. Depth decides what covers what. Sky, Ground and StillTown place plain sprites without
 * a controller, so nothing scrolls them.
 */
#include "content/game/backdrops.h"

#include <string>
#include <vector>

#include "content/game/level_art.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/parallax/paralax_controller.h"
#include "game/parallax/paralax_item.h"
#include "game/parallax/paralax_layer.h"
#include "content/game/paralax_templates.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/parallax/common_paralax_item_cars.h"
#include "game/toolkit/object_size_getter.h"

namespace content {
namespace {

using game::ParalaxLayer;
using game::ITEM_GENERATION_MODE;

const std::string kItems = "Game/Parallax/";

/// An item template: one image with its pivot at the bottom centre (clouds: the centre).
template <class Item = game::ParalaxItem>
void RegisterImage(eng::World& world, const std::string& name, const std::string& image, bool sticky,
                   eng::Vec2 pivot = {0.5f, 0}) {
    // Captured by value: the builder runs later, when the references passed to RegisterImage may
    // be gone.
    world.registerTemplate(kItems + name, [image, sticky, pivot](eng::Node& root) {
        eng::SpriteRenderer* sprite = LevelArt::Sprite(root, "image", image, {0, 0, 0}, pivot);
        auto* size = root.add<game::objectSizeGetter>();
        size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(sprite)};
        auto* item = root.add<Item>();
        item->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(size);
        item->isStickyItem = sticky;
    });
}

// Filled by position in brace lists, so the field order matters: y, z and speedKoef are floats and
// a swap would compile unnoticed. Omitted trailing fields keep these defaults.
struct LayerSetup {
    std::vector<std::string> items;
    float y = 0, z = 0;
    float speedKoef = 1;
    ITEM_GENERATION_MODE mode = ITEM_GENERATION_MODE::distance_between;
    eng::Vec2 offsetX{0, 0}, offsetY{0, 0}, time{0, 0};
    bool chained = true;
    int poolCount = 2;
};

ParalaxLayer* AddLayer(eng::Node& controllerNode, game::ParalaxController& controller, const char* name,
                       const LayerSetup& s) {
    eng::Node* n = controllerNode.createChild(name);
    n->setLocalPosition({0, s.y, s.z});
    auto* layer = n->add<ParalaxLayer>();
    // town_road has no slash and becomes Game/Parallax/town_road; a full path such as the one from
    // BgCarsPath contains slashes and is kept as it is.
    for (const std::string& item : s.items)
        layer->prefabObjectList.push_back(item.find('/') == std::string::npos ? kItems + item : item);
    layer->speedKoef = s.speedKoef;
    layer->itemGenerationMode = s.mode;
    layer->itemsOffsetX = s.offsetX;
    layer->itemsOffsetY = s.offsetY;
    layer->itemsGenerayionTime = s.time;
    layer->isGenerationModeIncludeItemSize = s.chained;
    layer->startGenerationPoolCount = s.poolCount;
    layer->startGeneraionKoef = -1.3f; // start a little left of the view, so the first item covers its edge
    controller.list_ParalaxLayer.push_back(eng::Ref<ParalaxLayer>(layer));
    return layer;
}

// Hands back two things for AddLayer: the component as the result and its node through `node`,
// which is overwritten whatever the caller put in.
game::ParalaxController* Controller(eng::Node& parent, const char* name, eng::Node*& node) {
    node = parent.createChild(name);
    return node->add<game::ParalaxController>();
}

// With kRoadTop at -0.35 the far strip's foot is at -0.2 and the near one's at -0.4. The near foot
// lies below the road's edge and behind the road, so the road covers it.
void Hills(eng::Node& n, game::ParalaxController& c, float speedFar, float speedNear) {
    AddLayer(n, c, "HillsFar", {{"hills_far"}, Backdrops::kRoadTop + 0.15f, Backdrops::kHillsFarZ, speedFar});
    AddLayer(n, c, "HillsNear", {{"hills_near"}, Backdrops::kRoadTop - 0.05f, Backdrops::kHillsNearZ, speedNear});
}

/// A background car item of cars shrunk to `scale` (one car object per car template).
void RegisterBgCars(eng::World& world, const std::string& path, float scale) {
    // The cars are looked up when an item is instantiated, not at registration, so the controller
    // must exist by then; without one the item is left with an empty car list.
    world.registerTemplate(path, [scale](eng::Node& root) {
        auto* item = root.add<game::Common_ParalaxItem_Cars>();
        const game::Cars_Controller* cars = game::Cars_Controller::instance.get();
        if (!cars) return;
        for (const std::string& carPath : cars->list_CarsPrefabPath) {
            eng::Node* car = root.world().instantiate(carPath, &root);
            if (!car) continue;
            // z stays 1 to keep the depth offsets between a car's parts at full size.
            car->setLocalScale({scale, scale, 1});
            car->setActive(false);
            if (auto* general = car->get<game::Car_General>())
                item->list_Cars.push_back(eng::Ref<game::Car_General>(general));
        }
    });
}

std::string BgCarsPath(float scale) { return kItems + "bg_cars_" + std::to_string(static_cast<int>(scale * 100)); }

} // namespace

// Call it before a layer creates its items. The layer lists below repeat these names as plain
// strings, so rename both together.
void Backdrops::Register(eng::World& world) {
    for (float scale : {kFarLaneScale, kWindowScale}) RegisterBgCars(world, BgCarsPath(scale), scale);
    RegisterImage(world, "hills_far", "Game/Scenery/hills_far", true);
    RegisterImage(world, "hills_near", "Game/Scenery/hills_near", true);
    for (const char* town : {"house_0", "house_1", "house_2", "house_3", "shop", "tree", "lamp"})
        RegisterImage(world, std::string("town_") + town, std::string("Game/Scenery/Town/") + town, false);
    RegisterImage(world, "town_road", "Game/Scenery/Town/road", true, {0.5f, 1});
    for (const char* country : {"barn", "tree_pine", "tree_round", "windmill", "flowers"})
        RegisterImage(world, std::string("country_") + country, std::string("Game/Scenery/Country/") + country, false);
    RegisterImage(world, "country_fence", "Game/Scenery/Country/fence", true);
    RegisterImage(world, "country_road", "Game/Scenery/Country/road", true, {0.5f, 1});
    // Dirt patches: trigger areas the wheels' dirt effectors notice.
    for (int i = 0; i < 3; ++i)
        world.registerTemplate(kItems + "dirt_patch_" + std::to_string(i), [i](eng::Node& root) {
            eng::SpriteRenderer* sprite = LevelArt::Sprite(root, "image", "Game/Scenery/Road/dirt_patch_" + std::to_string(i),
                                                           {0, 0, 0}, {0.5f, 0.5f});
            auto* size = root.add<game::objectSizeGetter>();
            size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(sprite)};
            auto* area = root.add<eng::BoxCollider2D>();
            area->size = {0.55f, 0.16f};
            area->isTrigger = true;
            auto* item = root.add<game::ParalaxItem>();
            item->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(size);
        });
}

void Backdrops::Sky(eng::Node& parent) {
    eng::SpriteRenderer* sky = LevelArt::Sprite(parent, "sky", "Game/Scenery/sky", {0, 0, kSkyZ});
    // 0.16 units wide, 2 tall: stretched across any screen, and over the taller view of
    // screens narrower than 4:3.
    sky->node().setLocalScale({40, 3, 1});
}

// `top` is the upper edge, since the pivot is at the top. By default that is -0.35 - 0.64 = -0.99,
// and the default z is 0.01 behind the road, so the road covers any overlap.
void Backdrops::Ground(eng::Node& parent, eng::Color colour, float top, float z) {
    // A 0.04-unit square stretched to 16 by 4 units: what a view taller than 2 units sees below.
    eng::SpriteRenderer* ground = LevelArt::Sprite(parent, "ground", "Game/UI/camera_fade", {0, top, z}, {0.5f, 1});
    ground->node().setLocalScale({400, 100, 1});
    ground->color = colour;
}

game::ParalaxController* Backdrops::Clouds(eng::Node& parent, float low, float high) {
    eng::Node* n = nullptr;
    game::ParalaxController* c = Controller(parent, "ParalaxClouds", n);
    // The layer sits at the middle height with offsets to both sides: low 0.45 and high 0.85 give
    // y 0.65 with offsets -0.2 to 0.2.
    AddLayer(*n, *c, "Clouds",
             {{ParalaxTemplates::CloudPath(0), ParalaxTemplates::CloudPath(1), ParalaxTemplates::CloudPath(2), ParalaxTemplates::CloudPath(3)}, (low + high) / 2, kCloudZ, 0.3f,
              ITEM_GENERATION_MODE::distance_between, {0.3f, 0.9f}, {(low - high) / 2, (high - low) / 2},
              {0, 0}, true, 3});
    return c;
}

void Backdrops::StillTown(eng::Node& parent) {
    eng::Node* town = parent.createChild("Town");
    LevelArt::Row(*town, "Game/Scenery/hills_far", 4, 2, {0, kRoadTop + 0.15f, kHillsFarZ}, {0.5f, 0});
    LevelArt::Row(*town, "Game/Scenery/hills_near", 4, 2, {0, kRoadTop - 0.05f, kHillsNearZ}, {0.5f, 0});
    const struct {
        const char* art;
        float x;
    } houses[] = {{"house_0", -1.45f}, {"tree", -0.85f}, {"shop", -0.2f}, {"house_1", 0.55f},
                  {"lamp", 1.05f},     {"house_2", 1.5f}, {"house_3", -2.1f}, {"tree", 2.1f}};
    // Bottom pivots at kRoadTop - 0.02 put the feet slightly below the road's edge, where the
    // nearer road hides them.
    for (const auto& h : houses)
        LevelArt::Sprite(*town, h.art, std::string("Game/Scenery/Town/") + h.art, {h.x, kRoadTop - 0.02f, kSceneryZ},
                         {0.5f, 0});
    LevelArt::Row(*town, "Game/Scenery/Town/road", 2, 3, {0, kRoadTop, kRoadZ}, {0.5f, 1});
    Ground(parent);
}

// From clouds at 0.1 through hills at 0.15 and 0.25 and houses at 0.5 to the road at 1, nearer
// layers move faster. Keep depth and speed in step when adding one.
game::ParalaxController* Backdrops::Town(eng::Node& parent) {
    eng::Node* n = nullptr;
    game::ParalaxController* c = Controller(parent, "Town", n);
    AddLayer(*n, *c, "Clouds",
             {{ParalaxTemplates::CloudPath(0), ParalaxTemplates::CloudPath(1), ParalaxTemplates::CloudPath(2), ParalaxTemplates::CloudPath(3)}, 0.65f, kCloudZ, 0.1f,
              ITEM_GENERATION_MODE::distance_between, {0.3f, 0.9f}, {-0.15f, 0.15f}, {0, 0}, true, 3});
    Hills(*n, *c, 0.15f, 0.25f);
    AddLayer(*n, *c, "Houses",
             {{"town_house_0", "town_house_1", "town_house_2", "town_house_3", "town_shop", "town_tree", "town_lamp"},
              kRoadTop - 0.02f, kSceneryZ, 0.5f, ITEM_GENERATION_MODE::distance_between, {0.02f, 0.12f}});
    AddLayer(*n, *c, "Road", {{"town_road"}, kRoadTop, kRoadZ, 1});
    Ground(*n);
    return c;
}

game::ParalaxController* Backdrops::Country(eng::Node& parent) {
    eng::Node* n = nullptr;
    game::ParalaxController* c = Controller(parent, "Country", n);
    AddLayer(*n, *c, "Clouds",
             {{ParalaxTemplates::CloudPath(0), ParalaxTemplates::CloudPath(1), ParalaxTemplates::CloudPath(2), ParalaxTemplates::CloudPath(3)}, 0.65f, kCloudZ, 0.1f,
              ITEM_GENERATION_MODE::distance_between, {0.3f, 0.9f}, {-0.15f, 0.15f}, {0, 0}, true, 3});
    Hills(*n, *c, 0.15f, 0.25f);
    AddLayer(*n, *c, "Scenery",
             {{"country_barn", "country_tree_pine", "country_tree_round", "country_windmill", "country_flowers"},
              kRoadTop - 0.02f, kSceneryZ, 0.5f, ITEM_GENERATION_MODE::distance_between, {0.1f, 0.5f}});
    // Depth 6.9 puts the fence in front of the scenery and behind the road; its speed, 0.6,
    // likewise lies between theirs.
    AddLayer(*n, *c, "Fence", {{"country_fence"}, kRoadTop - 0.04f, kSceneryZ - 0.1f, 0.6f});
    AddLayer(*n, *c, "Road", {{"country_road"}, kRoadTop, kRoadZ, 1});
    Ground(*n);
    return c;
}

// Speed 1 matches the road layer, so patches stay fixed to the asphalt; depth 5.9 draws them over
// it. A second call on the same controller adds a second layer.
void Backdrops::DirtPatches(game::ParalaxController& road) {
    AddLayer(road.node(), road, "DirtPatches",
             {{"dirt_patch_0", "dirt_patch_1", "dirt_patch_2"}, kLaneY + 0.02f, kPatchZ, 1,
              ITEM_GENERATION_MODE::time, {0, 0}, {0, 0}, {0.9f, 1.6f}, false, 3});
}

// `scale` picks a template and does not resize anything here: a value whose percent path was not
// registered by Register names a template that it never created.
game::ParalaxController* Backdrops::Cars(eng::Node& parent, float y, float z, float scale) {
    eng::Node* n = nullptr;
    game::ParalaxController* c = Controller(parent, "ParalaxCars", n);
    AddLayer(*n, *c, "Cars",
                                   {{BgCarsPath(scale)}, y, z, 0.4f, ITEM_GENERATION_MODE::time, {0, 0},
                                    {0, 0}, {1.5f, 3.5f}, false, 2});
    return c;
}

} // namespace content
