#include "game/app/game_setup.h"

#include <memory>

#include "content/game/backdrops.h"
#include "content/game/car_templates.h"
#include "content/game/game_levels.h"
#include "content/game/paralax_templates.h"
#include "engine/app/app_runner.h"
#include "engine/app/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/http.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/app/back_key_listener.h"
#include "game/app/level_shots.h"
#include "game/audio/audio_clip_collector.h"
#include "game/audio/audio_controller.h"
#include "game/audio/engine_sound_backend.h"
#include "game/cars/cars_controller.h"
#include "game/cars/cars_textures.h"
#include "game/cars/kept_cars.h"
#include "game/flow/grown_up_gate.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/engine_touch_source.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_controller_object_sort.h"
#include "game/photos/photo_album.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/useful_features.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_preloader.h"
#include "game/toolkit/banner_room.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layout_parental_gate.h"
#include "sdk/ui/layouts.h"

namespace game {
namespace {

constexpr float kCameraZ = -10;
const eng::Color kSkyColour = eng::Color::hex(0x8FD3FF);
// The cover sits in front of every button on the UI layer.
constexpr float kFadeZ = -5;

eng::Camera* MakeCamera(eng::World& world, const char* name, float depth) {
    eng::Node* node = world.createNode(name);
    node->setPosition({0, 0, kCameraZ});
    auto* camera = node->add<eng::Camera>();
    camera->orthographicSize = 1;
    camera->depth = depth;
    return camera;
}

CameraFadeController* MakeFade(eng::World& world) {
    eng::Node* node = world.createNode("CameraFade");
    node->setPosition({0, 0, kFadeZ});
    node->setLayer(CameraController::kUiLayer);
    auto* cover = node->add<eng::SpriteRenderer>();
    if (auto texture = eng::Resources::current().load<eng::Texture>("Game/UI/camera_fade.png")) {
        cover->sprite = eng::Sprite::create(texture, {0.5f, 0.5f}, 400);
        node->setLocalScale({400, 400, 1}); // 0.04 units square: 16 units, over any screen
    } else {
        eng::Log::error("InstallGame: no camera fade image; the switches run without a cover");
    }
    cover->color = eng::Color::hex(0x2B2D42);
    auto* fade = node->add<CameraFadeController>();
    fade->selfSprite = eng::Ref<eng::SpriteRenderer>(cover);
    return fade;
}


struct GameServices {
    EngineTouchSource* touches = nullptr;
    eng::IHttp* http = nullptr;
    std::string shots; ///< --shots=DIR
    int lastFrame = -1;
    std::function<void(const std::string& path, std::function<void(bool)> done)> requestScreenshot;
};

// The engine services the game uses, the focus handling, the quit check and the game's HTTP
// client: once per run.
GameServices InstallGameServices(eng::AppContext& context) {
    auto& keepAlive = *context.keepAlive;

    // Sound through the engine mixer; the controller's voices go before the backend.
    std::shared_ptr<EngineSoundBackend> sound(new EngineSoundBackend(eng::Resources::current()),
                                              [](EngineSoundBackend* b) {
                                                  if (SoundBackend::current() == b) SoundBackend::setCurrent(nullptr);
                                                  delete b;
                                              });
    SoundBackend::setCurrent(sound.get());
    keepAlive.push_back(sound);
    auto touches = std::make_shared<EngineTouchSource>(context.input);
    keepAlive.push_back(touches);

    UsefulFeatures::ResetCache();
    UsefulFeatures::safeAreaPixels = [] { return eng::Device::instance().safeArea(); };

    // Focus loss ends every held finger (as up outside) and lets audio pause.
    const int focusListener = context.input.onFocus([](bool hasFocus) {
        if (!hasFocus)
            if (TouchController* t = TouchController::instance.get()) t->TouchesResetAll(nullptr);
        if (AudioController* a = AudioController::Instance()) a->OnApplicationFocus(hasFocus);
    });
    eng::Input* input = &context.input;
    keepAlive.push_back(std::shared_ptr<void>(nullptr, [input, focusListener](void*) {
        input->removeListener(focusListener);
    }));

    // Switching to Exit quits through the SDK (its last message goes out first);
    // without an SDK the quit check ends the run at once.
    auto exitReached = std::make_shared<bool>(false);
    keepAlive.push_back(exitReached);
    LevelPrefabController::applicationQuit = [flag = std::weak_ptr<bool>(exitReached)] {
        if (zanu::IZanuCenter* sdk = zanu::ZanuCenter::_this()) sdk->AppQuit();
        else if (auto f = flag.lock()) *f = true;
    };
    *context.quitCheck = [flag = std::weak_ptr<bool>(exitReached)] {
        const auto f = flag.lock();
        return zanu::ZanuCenter::QuitRequested() || (f && *f);
    };

    // What the child made of each car stays in the data folder across runs (unless the caller,
    // a test, installed a store of its own).
    if (!KeptCars::current()) {
        std::shared_ptr<KeptCars> kept(new KeptCars(eng::DataFolder::path() / "cars"), [](KeptCars* k) {
            if (KeptCars::current() == k) KeptCars::setCurrent(nullptr);
            delete k;
        });
        KeptCars::setCurrent(kept.get());
        keepAlive.push_back(kept);
    }

    // The street's photos: where --photos says; a headless run keeps them in its data folder,
    // never in the player's pictures folder.
    if (!PhotoAlbum::current()) {
        const std::filesystem::path data = eng::DataFolder::path();
        const std::string asked = context.commandLine.setting("photos");
        const std::filesystem::path folder = !asked.empty()      ? std::filesystem::path(asked)
                                             : context.headless ? data / "photos"
                                                                : PhotoAlbum::PlayerFolder(data / "photos");
        std::shared_ptr<PhotoAlbum> album(new PhotoAlbum(folder), [](PhotoAlbum* a) {
            if (PhotoAlbum::current() == a) PhotoAlbum::setCurrent(nullptr);
            delete a;
        });
        PhotoAlbum::setCurrent(album.get());
        keepAlive.push_back(album);
    }

    // Deleting a photo and starting a kept car again wait for the service layer's parental gate
    // (always, whatever the configuration says of links); a game without it offers neither.
    if (zanu::ZanuCenter::Installed()) {
        GrownUpGate::ask = [](std::function<void()> passed) {
            if (!zanu::ZanuCenter::_this()) return false;
            zanu::LayoutParentalGate* gate = zanu::LayoutParentalGate::Create();
            return gate && gate->Ask(std::move(passed), {});
        };
        keepAlive.push_back(std::shared_ptr<void>(nullptr, [](void*) { GrownUpGate::ask = nullptr; }));
    }

    // The car catalogue's images come through the game's HTTP client (file:// under the asset
    // root), stepped each frame.
    std::shared_ptr<eng::IHttp> http = eng::createHttp();
    keepAlive.push_back(http);
    context.loop.httpStages.push_back([weak = std::weak_ptr<eng::IHttp>(http)] {
        if (auto h = weak.lock()) h->step();
    });
    return {touches.get(), http.get(), context.commandLine.setting("shots"), context.commandLine.frames,
            context.requestScreenshot};
}

// The start-up scene: the game's own picture (the menu's sky and town) from the first frame while
// the service layer starts; the SDK's fader then covers it and the menu comes out of black.
void BuildPreloaderScene(eng::World& world, eng::Node& root) {
    eng::Camera* camera = MakeCamera(world, "Preloader Camera", 0);
    camera->cullingMask &= ~eng::Camera::layerBit(CameraController::kUiLayer);
    camera->cullingMask &= ~eng::Camera::layerBit(zanu::Layouts::kLayer);
    camera->backgroundColor = kSkyColour;
    content::Backdrops::Sky(root);
    content::Backdrops::StillTown(root);
    root.add<zanu::ZanuPreloader>()->m_firstSceneIndex = kGameScene;
}

// The game scene: cameras, controllers, the car catalogue and the level controller, which
// starts the first level.
void BuildGameScene(eng::World& world, eng::Input& input, const GameServices& services) {
    // Cameras: the world on every layer but the UI's (and the SDK's, which its own camera draws),
    // the UI drawn on top of it.
    eng::Camera* mainCamera = MakeCamera(world, "Main Camera", 0);
    mainCamera->node().tag = eng::Camera::kMainCameraTag;
    mainCamera->cullingMask &= ~eng::Camera::layerBit(CameraController::kUiLayer);
    mainCamera->cullingMask &= ~eng::Camera::layerBit(zanu::Layouts::kLayer);
    mainCamera->backgroundColor = kSkyColour;
    eng::Camera* uiCamera = MakeCamera(world, "UI Camera", 1);
    uiCamera->cullingMask = eng::Camera::layerBit(CameraController::kUiLayer);
    uiCamera->clearFlags = eng::CameraClear::Nothing;

    eng::Node* controllers = world.createNode("GameControllers");
    auto* cameras = controllers->add<CameraController>();
    cameras->mainCamera = eng::Ref<eng::Camera>(mainCamera);
    cameras->mainCameraTransform = eng::Ref<eng::Node>(&mainCamera->node());
    cameras->guiCamera = eng::Ref<eng::Camera>(uiCamera);
    cameras->guiCameraTransform = eng::Ref<eng::Node>(&uiCamera->node());
    cameras->isFitNarrowScreens = true;
    CameraFadeController* fade = MakeFade(world);
    // The clips of every sound are loaded up front (a first tap does not wait for the disk);
    // the music is read when it starts.
    eng::Node* clipsNode = controllers->createChild("AudioClipCollector");
    clipsNode->setActive(false); // configured first: its awake loads the clips
    auto* clips = clipsNode->add<AudioClipCollector>();
    clips->isLoadSoundFromAwake = true;
    clips->isCollectLoadingSound = true;
    clipsNode->setActive(true);
    auto* audio = controllers->add<AudioController>();
    auto* touch = controllers->add<TouchController>();
    touch->touchSource = services.touches;
    // A finger goes down on the front-most object only: a button over a tool takes the tap alone.
    touch->script_ObjectSort = eng::Ref<TouchController_ObjectSort>(controllers->add<TouchController_ObjectSort>());
    // A finger on the banner or under a full-screen SDK panel is not the game's.
    touch->isScreenPointTaken = [](eng::Vec2 p) {
        const zanu::ColliderForMainCameraGames* blockers = zanu::ColliderForMainCameraGames::_thisBlockers();
        return blockers && blockers->Blocks(p);
    };
    // The world and the edge-anchored objects keep clear of the banner as drawn.
    BannerRoom::source = [] {
        const zanu::ColliderForMainCameraGames* blockers = zanu::ColliderForMainCameraGames::_thisBlockers();
        return blockers ? BannerRoom{blockers->BannerRoomShare(), blockers->_isBannerAtTop()} : BannerRoom{};
    };
    controllers->add<BackKeyListener>()->input = &input;
    // --shots=DIR keeps one picture per level and a contact strip of them.
    if (!services.shots.empty()) {
        auto* keeper = controllers->add<LevelShots>();
        keeper->folder = services.shots;
        keeper->lastFrame = services.lastFrame;
        keeper->requestScreenshot = services.requestScreenshot;
    }

    const std::vector<std::string> carTemplates = content::CarTemplates::Register(world);
    content::ParalaxTemplates::Register(world, carTemplates);
    eng::Node* carsNode = world.createNode("Cars");
    carsNode->add<Cars_Textures>();
    auto* cars = carsNode->add<Cars_Controller>();
    cars->list_CarsPrefabPath = carTemplates;
    cars->http = services.http;

    content::GameLevels::Register(world);
    eng::Node* levelsNode = world.createNode("LevelPrefabController");
    levelsNode->setActive(false); // configured first; awake starts the SDK and the first level
    auto* levels = levelsNode->add<LevelPrefabController>();
    levels->isLoadFromAwake = true;
    levels->startFrom = LEVEL_TYPE::Menu;
    levels->list_GamesMainPrefabs = content::GameLevels::Templates();
    levels->mc_audioController = eng::Ref<AudioController>(audio);
    levels->mc_touchController = eng::Ref<TouchController>(touch);
    levels->mc_cameraController = eng::Ref<CameraController>(cameras);
    levels->mc_cameraFadeController = eng::Ref<CameraFadeController>(fade);
    levels->mc_carsController = eng::Ref<ICarsCatalogue>(cars);
    LevelPrefabController::prevLevelType = LEVEL_TYPE::None;
    levelsNode->setActive(true);
}

} // namespace

void InstallGame(eng::AppContext& context) {
    const GameServices services = InstallGameServices(context);
    BuildGameScene(context.world, context.input, services);
}

void InstallGameScenes(eng::AppContext& context) {
    const GameServices services = InstallGameServices(context);
    eng::World& world = context.world;
    eng::Input* input = &context.input;
    world.registerScene(kPreloaderScene, [&world](eng::Node& root) { BuildPreloaderScene(world, root); });
    world.registerScene(kGameScene,
                        [&world, input, services](eng::Node&) { BuildGameScene(world, *input, services); });
    world.loadScene(kPreloaderScene);
}

} // namespace game
