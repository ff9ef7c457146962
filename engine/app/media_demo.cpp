/*
 * Fills a world with a fixed test scene: a camera, layered sprites, words in several scripts, a
 * bubble emitter and looping music. It runs once and keeps nothing itself; the nodes it creates
 * belong to the world. Assets come from Resources::current(), so that must be set up before the
 * call. A missing picture or tune does not stop the rest of the scene from being built.
 */
#include "engine/app/media_demo.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/font_locator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
// Shows the whole texture as one sprite. When the texture does not load, no node is created, so
// the scene simply lacks that picture.
void addSprite(World& world, const std::string& path, Vec3 position, float pixelsPerUnit, Vec2 pivot,
               Color tint = Color::white()) {
    auto texture = Resources::current().load<Texture>(path);
    if (!texture) return;
    Node* node = world.createNode(path);
    node->setPosition(position);
    auto* sr = node->add<SpriteRenderer>();
    sr->sprite = Sprite::create(texture, Rect(0, 0, float(texture->width()), float(texture->height())), pivot,
                                pixelsPerUnit);
    sr->color = tint;
}
} // namespace

void buildMediaDemo(World& world) {
    Node* cameraNode = world.createNode("Main Camera");
    // The scene's depths run from 5 (hills) to -1 (bubbles), so a smaller z is nearer this camera:
    // the hills are 15 units away and the bubbles 9.
    cameraNode->setPosition({0, 0, -10});
    auto* camera = cameraNode->add<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::hex(0x8FD3FF);

    addSprite(world, "Game/Scenery/hills_far.png", {0, -0.55f, 5}, 400, {0.5f, 0.5f});
    addSprite(world, "Game/Scenery/cloud_1.png", {-1.2f, 0.7f, 4}, 400, {0.5f, 0.5f});
    addSprite(world, "Game/Scenery/cloud_3.png", {1.1f, 0.55f, 4}, 400, {0.5f, 0.5f}, Color(1, 1, 1, 0.7f));
    // The two car layers share x, y, scale and pivot so that they line up; only z differs, which
    // puts the front layer nearer the camera.
    addSprite(world, "Images/Cars/v_1/v_back1.bytes", {0, -0.6f, 2}, 400, {0.5f, 0});
    addSprite(world, "Images/Cars/v_1/v_front1.bytes", {0, -0.6f, 1}, 400, {0.5f, 0});
    addSprite(world, "Images/Stickers/painting_sticker_0.bytes", {-1.3f, -0.5f, 0}, 400, {0.5f, 0.5f});
    addSprite(world, "Images/Stickers/painting_sticker_4.bytes", {1.3f, -0.5f, 0}, 400, {0.5f, 0.5f});

    auto font = FontLocator::loadDefaultChain(Resources::current().root().string());
    // One word per script; each picks the first font of the chain that has all its glyphs.
    struct Word {
        const char* text;
        Vec2 at;
    };
    const Word words[] = {{"Car Wash", {0, 0.93f}},   {"Автомойка", {-1.2f, 0.72f}}, {"Πλυντήριο", {0, 0.72f}},
                          {"مغسلة", {1.2f, 0.72f}}, {"שטיפה", {-1.2f, 0.52f}},    {"ล้างรถ", {0, 0.52f}},
                          {"洗车", {1.2f, 0.52f}}};
    for (const Word& word : words) {
        Node* node = world.createNode("text");
        node->setPosition({word.at.x, word.at.y, 0});
        auto* text = node->add<TextMesh>();
        text->font = font;
        text->text = word.text;
        text->fontSize = 64;
        text->characterSize = 0.025f;
        // Each position is the top middle of its word. The rows start about 0.2 units apart, so a
        // larger fontSize or characterSize can make them overlap.
        text->anchor = TextAnchor::UpperCenter;
        text->alignment = TextAlignment::Center;
        text->color = Color::hex(0x2B2D42);
    }

    Node* bubbles = world.createNode("bubbles");
    bubbles->setPosition({0, -0.3f, -1});
    auto* ps = bubbles->add<ParticleSystem>();
    // At 60 bubbles a second living 1.5 s each, about 90 are alive once the emitter has settled.
    // The negative gravity modifier makes them drift against gravity.
    ps->rateOverTime = 60;
    ps->startLifetime = 1.5f;
    ps->startSpeed = 0.6f;
    ps->startSize = 0.06f;
    ps->gravityModifier = -0.02f;
    ps->startColor = Color(1, 1, 1, 0.8f);
    if (auto t = Resources::current().load<Texture>("Game/Effects/bubble.png"))
        ps->sprite = Sprite::create(t, Rect(0, 0, float(t->width()), float(t->height())), {0.5f, 0.5f}, 400);

    // The game's tune, looping: the scene shows that sound reaches the output too.
    if (auto tune = Resources::current().load<AudioClip>("Sounds/Music/0.ogg")) {
        auto* music = world.createNode("music")->add<AudioSource>();
        music->setClip(tune);
        music->setLoop(true);
        music->setVolume(0.8f);
        music->play();
    } else {
        // Logged because silence would otherwise look like a broken audio output.
        Log::error("media demo: no music at Sounds/Music/0.ogg");
    }
}

} // namespace eng
