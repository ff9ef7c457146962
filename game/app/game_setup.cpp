#include "game/app/game_setup.h"

#include <memory>

#include "content/game/demo_levels.h"
#include "engine/app/app_runner.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/app/back_key_listener.h"
#include "game/audio/audio_controller.h"
#include "game/audio/engine_sound_backend.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/engine_touch_source.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/useful_features.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_preloader.h"
#include "sdk/ui/layouts.h"

namespace game {
namespace {

constexpr float kCameraZ = -10;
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
        node->setLocalScale({400, 100, 1}); // 0.04 units square: stretched over any screen
    } else {
        eng::Log::error("InstallGame: no camera fade image; the switches run without a cover");
    }
    cover->color = eng::Color::hex(0x2B2D42);
    auto* fade = node->add<CameraFadeController>();
    fade->selfSprite = eng::Ref<eng::SpriteRenderer>(cover);
    return fade;
}

// The engine services the game uses, the focus handling and the quit check: once per run.
EngineTouchSource* InstallGameServices(eng::AppContext& context) {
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

    return touches.get();
}

// The game scene: cameras, controllers and the level controller, which starts the first level.
void BuildGameScene(eng::World& world, eng::Input& input, EngineTouchSource* touches) {
    // Cameras: the world on every layer but the UI's (and the SDK's, which its own camera draws),
    // the UI drawn on top of it.
    eng::Camera* mainCamera = MakeCamera(world, "Main Camera", 0);
    mainCamera->cullingMask &= ~eng::Camera::layerBit(CameraController::kUiLayer);
    mainCamera->cullingMask &= ~eng::Camera::layerBit(zanu::Layouts::kLayer);
    mainCamera->backgroundColor = eng::Color::hex(0x8FD3FF);
    eng::Camera* uiCamera = MakeCamera(world, "UI Camera", 1);
    uiCamera->cullingMask = eng::Camera::layerBit(CameraController::kUiLayer);
    uiCamera->clearFlags = eng::CameraClear::Nothing;

    eng::Node* controllers = world.createNode("GameControllers");
    auto* cameras = controllers->add<CameraController>();
    cameras->mainCamera = eng::Ref<eng::Camera>(mainCamera);
    cameras->mainCameraTransform = eng::Ref<eng::Node>(&mainCamera->node());
    cameras->guiCamera = eng::Ref<eng::Camera>(uiCamera);
    cameras->guiCameraTransform = eng::Ref<eng::Node>(&uiCamera->node());
    CameraFadeController* fade = MakeFade(world);
    auto* audio = controllers->add<AudioController>();
    auto* touch = controllers->add<TouchController>();
    touch->touchSource = touches;
    controllers->add<BackKeyListener>()->input = &input;

    content::DemoLevels::Register(world);
    eng::Node* levelsNode = world.createNode("LevelPrefabController");
    levelsNode->setActive(false); // configured first; awake starts the SDK and the first level
    auto* levels = levelsNode->add<LevelPrefabController>();
    levels->isLoadFromAwake = true;
    levels->startFrom = LEVEL_TYPE::Menu;
    levels->list_GamesMainPrefabs = content::DemoLevels::Templates();
    levels->mc_audioController = eng::Ref<AudioController>(audio);
    levels->mc_touchController = eng::Ref<TouchController>(touch);
    levels->mc_cameraController = eng::Ref<CameraController>(cameras);
    levels->mc_cameraFadeController = eng::Ref<CameraFadeController>(fade);
    LevelPrefabController::prevLevelType = LEVEL_TYPE::None;
    levelsNode->setActive(true);
}

} // namespace

void InstallGame(eng::AppContext& context) {
    EngineTouchSource* touches = InstallGameServices(context);
    BuildGameScene(context.world, context.input, touches);
}

void InstallGameScenes(eng::AppContext& context) {
    EngineTouchSource* touches = InstallGameServices(context);
    eng::World& world = context.world;
    eng::Input* input = &context.input;
    world.registerScene(kPreloaderScene,
                        [](eng::Node& root) { root.add<zanu::ZanuPreloader>()->m_firstSceneIndex = kGameScene; });
    world.registerScene(kGameScene,
                        [&world, input, touches](eng::Node&) { BuildGameScene(world, *input, touches); });
    world.loadScene(kPreloaderScene);
}

} // namespace game
