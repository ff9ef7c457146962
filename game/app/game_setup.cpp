#include "game/app/game_setup.h"

#include "engine/app/app_runner.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/platform/resources.h"

namespace game {

void InstallGame(eng::AppContext& context) {
    // A placeholder scene until the level flow is wired in: a camera and one car.
    eng::World& world = context.world;
    eng::Node* cameraNode = world.createNode("Main Camera");
    cameraNode->setPosition({0, 0, -10});
    auto* camera = cameraNode->add<eng::Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = eng::Color::hex(0x8FD3FF);
    auto texture = eng::Resources::current().load<eng::Texture>("Images/Cars/v_1/v_back1.bytes");
    if (texture) {
        eng::Node* car = world.createNode("car");
        auto* sr = car->add<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())},
                                         {0.5f, 0}, 400);
    }
}

} // namespace game
