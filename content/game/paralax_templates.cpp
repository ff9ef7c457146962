/*
 * Registers builders for the parallax items under string paths and assembles a cloud layer that
 * refers to its items by those paths alone. A builder runs only when its path is instantiated, so
 * Register has to run on the world before then. The car item in turn instantiates the car
 * templates it was given, so these must be known to the world by the time it is built.
 */
#include "content/game/paralax_templates.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/cars/car_general.h"
#include "game/parallax/common_paralax_item_cars.h"
#include "game/parallax/common_paralax_item_clouds.h"
#include "game/parallax/paralax_controller.h"
#include "game/toolkit/object_size_getter.h"

namespace content {
namespace {

// Register and AddClouds both count with this, so paths 0 to 3 match; a fifth kind also needs an
// image cloud_4.
constexpr int kCloudKinds = 4;

void BuildCloud(eng::Node& root, int i) {
    auto* item = root.add<game::Common_ParalaxItem_Clouds>();
    auto* size = root.add<game::objectSizeGetter>();
    eng::Node* n = root.createChild("cloud");
    auto* sr = n->add<eng::SpriteRenderer>();
    if (auto texture = eng::Resources::current().load<eng::Texture>("Game/Scenery/cloud_" + std::to_string(i) + ".png")) {
        texture->setFilterMode(eng::FilterMode::Bilinear);
        sr->sprite = eng::Sprite::create(texture, {0.5f, 0.5f}, 400);
    } else {
        // A missing image is only logged: the item is still wired up, with a renderer that has no
        // sprite.
        eng::Log::error("ParalaxTemplates: no cloud image ", i);
    }
    size->list_spritesRender.push_back(eng::Ref<eng::SpriteRenderer>(sr));
    item->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(size);
    item->cloudSize_Range = {0.6f, 1.0f};
}

void BuildBgCar(eng::Node& root, const std::vector<std::string>& cars) {
    auto* item = root.add<game::Common_ParalaxItem_Cars>();
    for (const std::string& path : cars) {
        eng::Node* car = root.world().instantiate(path, &root);
        // A path that gives no node is skipped, so the list can be shorter than the paths, or
        // empty.
        if (!car) continue;
        // Each car is built ahead and switched off, even one without a Car_General, which never
        // enters the list.
        car->setActive(false);
        if (auto* general = car->get<game::Car_General>())
            item->list_Cars.push_back(eng::Ref<game::Car_General>(general));
    }
}

} // namespace

void ParalaxTemplates::Register(eng::World& world, const std::vector<std::string>& carTemplatePaths) {
    // The index is captured by value because the builder runs after this loop has ended.
    for (int i = 0; i < kCloudKinds; ++i)
        world.registerTemplate(CloudPath(i), [i](eng::Node& root) { BuildCloud(root, i); });
    // The lambda keeps its own copy of the paths, so the caller's vector need not outlive this
    // call.
    world.registerTemplate(kBgCarPath, [carTemplatePaths](eng::Node& root) { BuildBgCar(root, carTemplatePaths); });
}

game::ParalaxController* ParalaxTemplates::AddClouds(eng::Node& parent, float height, float z) {
    eng::Node* node = parent.createChild("Clouds");
    auto* controller = node->add<game::ParalaxController>();
    eng::Node* layerNode = node->createChild("CloudLayer");
    // Height and depth go on the layer's node; the controller's node keeps its default place.
    layerNode->setLocalPosition({0, height, z});
    auto* layer = layerNode->add<game::ParalaxLayer>();
    for (int i = 0; i < kCloudKinds; ++i) layer->prefabObjectList.push_back(CloudPath(i));
    layer->itemsOffsetX = {0.35f, 1.1f};
    layer->itemsOffsetY = {-0.12f, 0.12f};
    layer->isItemFlip = true;
    layer->speedKoef = 0.15f; // clouds drift slowly at the cloud speed
    controller->list_ParalaxLayer.push_back(eng::Ref<game::ParalaxLayer>(layer));
    return controller;
}

} // namespace content
