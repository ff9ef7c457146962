/*
 * Registers one template per catalogue car, plus the dust puff, and builds a car's node tree
 * whenever a template is run. BuildCar adds the components to the root, lets BuildFace,
 * BuildCannon and BuildWheel attach their parts, and then links the components to each other
 * through Refs. Body images are left empty and tyres get named placeholders, while the disks,
 * face, barrel and effects load their sprites here. Anchors come from the car's JSON in units
 * relative to the car's root or body.
 */
#include "content/game/car_templates.h"

#include "content/game/car_catalogue.h"
#include "content/game/car_palette.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/resources.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/cars/car_dirty_effector.h"
#include "game/cars/car_face.h"
#include "game/cars/car_fire.h"
#include "game/cars/car_general.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/car_shake.h"
#include "game/cars/car_trail.h"
#include "game/cars/car_whell.h"
#include "game/draw/c_draw.h"
#include "game/input/touch_object.h"
#include "game/toolkit/object_jelly_ext.h"
#include "game/toolkit/object_size_getter.h"

namespace content {
namespace {

using json = nlohmann::json;
using FACE = game::Car_Face::FACE_TYPE;

// Converts image pixels to world units: a tyre 152 pixels high stands 0.38 units tall.
constexpr float kPixelsPerUnit = 400;
// Depths inside a car (smaller is nearer): body, canvas, outline, wheels, disk, face.
constexpr float kBarrelZ = 0.002f, kCanvasZ = -0.002f, kFrontZ = -0.004f, kWheelZ = -0.006f, kDirtyZ = -0.007f,
                kDiskZ = -0.008f, kFaceZ = -0.01f;
// Pixel heights of the wheel images (the sprites' pivot is their bottom centre).
const std::map<std::string, float> kWheelPixels = {
    {"", 152}, {"wheel_offroad", 176}, {"wheel_sport", 136}, {"wheel_tank", 96}};
// Disk scale on each wheel kind (the disks fit the shared wheel's hub).
const std::map<std::string, float> kDiskScale = {
    {"", 1}, {"wheel_offroad", 1.1f}, {"wheel_sport", 0.9f}, {"wheel_tank", 0.6f}};

// A missing image is logged and gives null, so the caller carries on with an empty sprite and the
// rest of the car is still built.
std::shared_ptr<eng::Sprite> LoadSprite(const std::string& path, eng::Vec2 pivot = {0.5f, 0.5f}) {
    auto texture = eng::Resources::current().load<eng::Texture>(path + ".png");
    if (!texture) {
        eng::Log::error("CarTemplates: no image at '", path, "'");
        return nullptr;
    }
    return eng::Sprite::create(texture, pivot, kPixelsPerUnit);
}

// A stand-in until the catalogue's image arrives; its texture name says which shared image to use.
std::shared_ptr<eng::Sprite> Placeholder(const std::string& name) {
    // The name goes on both the texture and the sprite. The bottom-centre pivot must agree with
    // BuildWheel, which places the tyre displays half a wheel below the axle.
    auto texture = std::make_shared<eng::Texture>(4, 4, name);
    return eng::Sprite::create(texture, {0, 0, 4, 4}, {0.5f, 0}, kPixelsPerUnit, {}, name);
}

// Reads the first two numbers of an array and ignores the rest: [0.3, -0.2, 9] gives (0.3, -0.2).
// A missing key arrives here as null JSON and yields the fallback, which is zero unless the caller
// passes another.
eng::Vec2 Pair(const json& j, eng::Vec2 fallback = {}) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

eng::SpriteRenderer* Display(eng::Node& parent, const std::string& name, eng::Vec3 at,
                             std::shared_ptr<eng::Sprite> sprite = nullptr) {
    eng::Node* n = parent.createChild(name);
    n->setLocalPosition(at);
    auto* sr = n->add<eng::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    return sr;
}

eng::ParticleSystem* Particles(eng::Node& parent, const std::string& name, const std::string& image) {
    eng::Node* n = parent.createChild(name);
    auto* ps = n->add<eng::ParticleSystem>();
    ps->sprite = LoadSprite(image);
    // Effects made here wait for their owning component to start them. BuildDust adds its system
    // directly and leaves this flag untouched.
    ps->playOnAwake = false;
    return ps;
}

// The component sits on the root, but the eyes and mouth hang under the body, so they follow when
// the body node moves or shakes.
void BuildFace(eng::Node& root, eng::Node& body, game::Car_General& general, const json& car) {
    auto* face = root.add<game::Car_Face>();
    const eng::Vec2 eyes = Pair(car.value("eyes", json())), mouth = Pair(car.value("mouth", json()));
    face->eyesSR = eng::Ref<eng::SpriteRenderer>(Display(body, "eyes", {eyes.x, eyes.y, kFaceZ}));
    face->mouthSR = eng::Ref<eng::SpriteRenderer>(Display(body, "mouth", {mouth.x, mouth.y, kFaceZ}));
    const std::string f = "Game/Cars/Face/";
    face->list_FaceStruct = {
        {"happy", FACE::happy, LoadSprite(f + "eyes_open"), LoadSprite(f + "mouth_happy"),
         {LoadSprite(f + "mouth_happy_1"), LoadSprite(f + "mouth_smile_1")}},
        {"smile", FACE::smile, LoadSprite(f + "eyes_open"), LoadSprite(f + "mouth_smile"),
         {LoadSprite(f + "mouth_smile_1")}},
        {"sad", FACE::sad, LoadSprite(f + "eyes_sad"), LoadSprite(f + "mouth_sad"), {LoadSprite(f + "mouth_sad_1")}},
    };
    // Comes after the renderers and the face list are set, since it picks the first face to show
    // from them.
    face->UpdateFace(FACE::happy);
    general.script_Face = eng::Ref<game::Car_Face>(face);
}

game::Car_Whell* BuildWheel(eng::Node& root, int index, const json& w, game::Car_PaintSprites& paintSprites) {
    const eng::Vec2 at = Pair(w.value("pos", json()));
    const std::string textureName = w.value("textureName", "");
    // An unknown texture name is given the height of the shared wheel. For "wheel_tank", 96 pixels
    // / 400 / 2 makes a half height of 0.12 units.
    const float pixels = kWheelPixels.count(textureName) ? kWheelPixels.at(textureName) : 152;
    const float halfHeight = pixels / kPixelsPerUnit / 2;
    eng::Node* n = root.createChild("Wheel_" + std::to_string(index));
    n->setLocalPosition({at.x, at.y, 0});
    auto* wheel = n->add<game::Car_Whell>();
    // Bottom-centre pivots: the tyre sprites stand half a wheel below the axle.
    const std::string placeholder = textureName.empty() ? "wheel" : textureName;
    eng::SpriteRenderer* img = Display(*n, "img", {0, -halfHeight, kWheelZ}, Placeholder(placeholder));
    eng::SpriteRenderer* dirty = Display(*n, "dirty", {0, -halfHeight, kDirtyZ}, Placeholder(placeholder));
    // The disk has a node of its own to carry the scale, so fitting it to the wheel kind leaves
    // the tyre and dirt sprites at their size.
    eng::Node* front = n->createChild("front");
    front->setLocalPosition({0, 0, kDiskZ});
    const float diskScale = kDiskScale.count(textureName) ? kDiskScale.at(textureName) : 1;
    front->setLocalScale({diskScale, diskScale, 1});
    eng::SpriteRenderer* disk = Display(*front, "disk", {}, LoadSprite("Game/Cars/Disks/disk_0"));
    wheel->transformFront = eng::Ref<eng::Node>(front);
    wheel->srDisk = eng::Ref<eng::SpriteRenderer>(disk);
    // Position d in the list holds disk_d, so the order must be kept. Entry 0 is the disk already
    // on display.
    for (int d = 0; d < 6; ++d) wheel->list_Sprites.push_back(LoadSprite("Game/Cars/Disks/disk_" + std::to_string(d)));
    eng::ParticleSystem* sparkle = Particles(*n, "sparkle", "Game/Effects/sparkle");
    // A single short burst: 40 per second over 0.3 seconds is about 12 sparkles.
    sparkle->looping = false;
    sparkle->duration = 0.3f;
    sparkle->rateOverTime = 40;
    sparkle->startSpeed = 0.6f;
    sparkle->startLifetime = 0.5f;
    sparkle->startSize = 0.08f;
    wheel->effectParticleSystem = eng::Ref<eng::ParticleSystem>(sparkle);

    // The dirt splash touches the road under the wheel.
    eng::Node* effector = n->createChild("DirtyEffector");
    effector->setLocalPosition({0, -halfHeight, 0});
    // The circle is centred at the bottom of the tyre. With the 152-pixel wheel the half height is
    // 0.19 and the radius 0.095, so it reaches just above and below the contact point. As a
    // trigger it reports overlaps without pushing the car.
    auto* collider = effector->add<eng::CircleCollider2D>(halfHeight * 0.5f);
    collider->isTrigger = true;
    auto* dirt = effector->add<game::Car_DirtyEffector>();
    eng::Node* container = effector->createChild("splash");
    eng::ParticleSystem* splash = Particles(*container, "mud", "Game/Effects/mud_drop");
    splash->rateOverTime = 25;
    splash->startSpeed = 1.2f;
    splash->spreadAngle = 40;
    splash->gravityModifier = 0.4f;
    splash->startLifetime = 0.6f;
    splash->startSize = 0.06f;
    dirt->containerGO = eng::Ref<eng::Node>(container);
    dirt->effectCollider = eng::Ref<eng::Collider2D>(collider);
    dirt->dirtyParticleSystem = eng::Ref<eng::ParticleSystem>(splash);
    wheel->script_DirtyEffector = eng::Ref<game::Car_DirtyEffector>(dirt);

    // Push exactly one entry per wheel: BuildCar reads the last entry right after this call to
    // find the tyre's renderer.
    paintSprites.list_WhellsInfo.push_back({"wheel_" + std::to_string(index), textureName,
                                            eng::Ref<eng::SpriteRenderer>(dirty), eng::Ref<eng::SpriteRenderer>(img)});
    return wheel;
}

void BuildCannon(eng::Node& root, eng::Node& body, game::Car_General& general, const json& cannon) {
    const eng::Vec2 pivot = Pair(cannon.value("barrel_pivot", json()));
    const eng::Vec2 muzzle = Pair(cannon.value("muzzle", json()));
    // The pivot at the middle of the left edge puts the barrel's hinge on the anchor, with the
    // image reaching to the right. Its depth of 0.002 places it behind the body. The default image
    // is used only when the key is absent.
    eng::SpriteRenderer* barrel = Display(body, "barrel", {pivot.x, pivot.y, kBarrelZ},
                                          LoadSprite(cannon.value("barrel_image", "Game/Cars/Tank/barrel"), {0, 0.5f}));
    auto* jelly = barrel->node().add<game::Object_JellyExt>();
    jelly->_transformScale = {0.6f, -0.4f, 0};
    jelly->_transformPosition = {-0.25f, 0, 0};
    jelly->_time = 0.6f;
    auto* fire = root.add<game::Car_Fire>();
    fire->_jellyExt = eng::Ref<game::Object_JellyExt>(jelly);
    eng::Node* at = body.createChild("muzzle");
    // The muzzle is a child of the body, not of the barrel, so its anchor is measured from the
    // body's origin and the barrel's jelly motion does not carry it along.
    at->setLocalPosition({muzzle.x, muzzle.y, kFaceZ});
    for (const char* image : {"Game/Cars/Tank/muzzle_flash", "Game/Effects/smoke"}) {
        eng::ParticleSystem* ps = Particles(*at, image, image);
        ps->looping = false;
        // Flash and smoke share these settings: 30 per second for 0.15 seconds lets out four or
        // five particles each per shot.
        ps->duration = 0.15f;
        ps->rateOverTime = 30;
        ps->startLifetime = 0.4f;
        ps->startSpeed = 0.5f;
        ps->spreadAngle = 50;
        ps->startSize = 0.25f;
        ps->node().setLocalEuler({0, 0, -90}); // out of the barrel, to the right
        fire->_particleSystems.push_back(eng::Ref<eng::ParticleSystem>(ps));
    }
    general.script_Fire = eng::Ref<game::Car_Fire>(fire);
}

// Components are added before the parts because the builders below take references to them:
// BuildFace and BuildCannon fill in `general`, and BuildWheel appends to `paintSprites`. The
// wiring at the end needs every part to exist.
void BuildCar(eng::Node& root, const json& car, const std::vector<eng::Color>& palette) {
    const int id = car.value("id", 0);
    auto* general = root.add<game::Car_General>();
    general->carID = id;
    auto* move = root.add<game::Car_Move>();
    auto* shake = root.add<game::Car_Shake>();
    auto* size = root.add<game::objectSizeGetter>();
    auto* touch = root.add<game::TouchObject>();
    auto* paintSprites = root.add<game::Car_PaintSprites>();
    auto* paint = root.add<game::Car_Paint>();
    auto* draw = root.add<game::C_Draw>();

    eng::Node* body = root.createChild("Body");
    // These three start without sprites. Their depths of 0, -0.002 and -0.004 keep the paint
    // canvas in front of the back image and behind the outline.
    eng::SpriteRenderer* back = Display(*body, "v_back", {});
    eng::SpriteRenderer* canvas = Display(*body, "canvas", {0, 0, kCanvasZ});
    eng::SpriteRenderer* front = Display(*body, "v_front", {0, 0, kFrontZ});
    BuildFace(root, *body, *general, car);
    // The contains() test has to come first, because operator[] on a const json object with a
    // missing key is undefined behaviour.
    if (car.contains("cannon") && car["cannon"].is_object()) BuildCannon(root, *body, *general, car["cannon"]);

    // The size getter is given the body's back image and, below, each tyre. The touch area uses
    // the same getter, so adding a renderer here also changes where the car can be touched.
    size->list_spritesRender.push_back(eng::Ref<eng::SpriteRenderer>(back));
    if (const auto wheels = car.find("wheels"); wheels != car.end() && wheels->is_array()) {
        int i = 0;
        for (const auto& w : *wheels) {
            // A skipped entry does not use up an index, so the wheels are still named Wheel_0,
            // Wheel_1 and so on without gaps.
            if (!w.is_object()) continue;
            game::Car_Whell* wheel = BuildWheel(root, i++, w, *paintSprites);
            move->list_Whell.push_back(eng::Ref<game::Car_Whell>(wheel));
            size->list_spritesRender.push_back(paintSprites->list_WhellsInfo.back().imgSR);
        }
    }
    // The catalogue check does not cover this key, hence the array test here. A malformed point
    // falls back to zero and puts its anchor at the root's origin.
    if (const auto dust = car.find("dust"); dust != car.end() && dust->is_array())
        for (const auto& d : *dust) {
            const eng::Vec2 at = Pair(d);
            eng::Node* anchor = root.createChild("dust");
            anchor->setLocalPosition({at.x, at.y, 0});
            anchor->setLocalEuler({0, 0, 30}); // puffs go back and up
            move->dustContaniers.push_back(eng::Ref<eng::Node>(anchor));
        }
    // The road trail: a mask from the trail point to the right screen edge.
    const eng::Vec2 trailAt = Pair(car.value("trail_point", json()));
    eng::Node* trailNode = root.createChild("Trail");
    auto* trail = trailNode->add<game::Car_Trail>();
    eng::Node* maskPoint = trailNode->createChild("maskPoint");
    maskPoint->setLocalPosition({trailAt.x, trailAt.y, 0});
    // At depth 0.01 the mask lies behind all the car's own parts, even the barrel at 0.002.
    eng::SpriteRenderer* mask = Display(*trailNode, "mask", {trailAt.x, trailAt.y, 0.01f}, LoadSprite("Game/Cars/trail"));
    // Only the mask is hidden at the start; the trail node and its component stay active.
    mask->node().setActive(false);
    trail->_maskPoint = eng::Ref<eng::Node>(maskPoint);
    trail->_maskTransform = eng::Ref<eng::Node>(&mask->node());

    move->_transform = eng::Ref<eng::Node>(&root);
    move->carGeneral = eng::Ref<game::Car_General>(general);
    move->script_Shake = eng::Ref<game::Car_Shake>(shake);
    move->script_objectSizeGetter = eng::Ref<game::objectSizeGetter>(size);
    move->script_Trail = eng::Ref<game::Car_Trail>(trail);
    // Any name other than "tank_move", including a missing one, gives the ordinary car sound.
    move->_moveSound = car.value("move_sound", "") == "tank_move" ? game::SOUND_TYPE::tank_move
                                                                  : game::SOUND_TYPE::car_move;
    // This is a template path, not a node, so it must match the path RegisterCars registers for
    // the dust.
    move->dustPrefab = CarTemplates::kDustPath;
    shake->bodyTransform = eng::Ref<eng::Node>(body);

    touch->touchRegType = game::TouchObject::TOUCH_REGESTRATION_TYPE::objectSize;
    touch->selfSizeGetter = eng::Ref<game::objectSizeGetter>(size);
    touch->objectEventReceiver = eng::Ref<eng::Node>(&root);

    paintSprites->bodyBack_SR = eng::Ref<eng::SpriteRenderer>(back);
    paintSprites->bodyFront_SR = eng::Ref<eng::SpriteRenderer>(front);
    paintSprites->canvas_SR = eng::Ref<eng::SpriteRenderer>(canvas);
    paint->script_Draw = eng::Ref<game::C_Draw>(draw);
    paint->canvasSpriteRenderer = eng::Ref<eng::SpriteRenderer>(canvas);
    draw->mt_picture = eng::Ref<eng::Node>(&canvas->node());
    draw->ms_picture = eng::Ref<eng::SpriteRenderer>(canvas);
    draw->carSR_Back = eng::Ref<eng::SpriteRenderer>(back);
    draw->carSR_Front = eng::Ref<eng::SpriteRenderer>(front);
    draw->brushColors = palette;
    // front() on an empty vector is undefined, so an empty palette starts the brush with white.
    draw->mc_color = palette.empty() ? eng::Color::white() : palette.front();

    general->script_Move = eng::Ref<game::Car_Move>(move);
    general->script_Paint = eng::Ref<game::Car_Paint>(paint);
    general->script_PaintSprites = eng::Ref<game::Car_PaintSprites>(paintSprites);
    general->script_TouchObject = eng::Ref<game::TouchObject>(touch);
}

// Puffs fade out as they grow. At 14 per second, each living 0.7 seconds, about ten are in the air
// at once.
void BuildDust(eng::Node& root) {
    auto* ps = root.add<eng::ParticleSystem>();
    ps->sprite = LoadSprite("Game/Effects/dust");
    ps->rateOverTime = 14;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 0.35f;
    ps->spreadAngle = 50;
    ps->startSize = 0.12f;
    ps->alphaOverLifetime = eng::AnimationCurve::linear(0, 1, 1, 0);
    ps->sizeOverLifetime = eng::AnimationCurve::linear(0, 0.6f, 1, 1.4f);
}

} // namespace

std::vector<std::string> CarTemplates::Register(eng::World& world) {
    return RegisterCars(world, CarCatalogue::Current(), CarPalette::Read());
}

// Expects the list as CarCatalogue::Read returns it: each entry must have an integer "id", which
// is read here without a check. An empty list still registers the dust and returns no paths.
std::vector<std::string> CarTemplates::RegisterCars(eng::World& world, const std::vector<json>& cars,
                                                    const std::vector<eng::Color>& palette) {
    world.registerTemplate(kDustPath, BuildDust);
    std::vector<std::string> paths;
    for (const json& car : cars) {
        const int id = car["id"].get<int>();
        // Car and palette are captured by value because the world runs the template after this
        // call has returned, when references to the arguments could dangle.
        world.registerTemplate(PathOf(id), [car, palette](eng::Node& root) { BuildCar(root, car, palette); });
        paths.push_back(PathOf(id));
    }
    return paths;
}

} // namespace content
