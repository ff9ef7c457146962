#include "game/flow/level_prefab_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/platform/freed_memory.h"
#include "engine/platform/resources.h"
#include "game/audio/audio_controller.h"
#include "game/flow/config_games.h"
#include "game/flow/game_main_class.h"
#include "game/flow/i_cars_catalogue.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/fader.h"

namespace game {

eng::Ref<LevelPrefabController> LevelPrefabController::instance;
LEVEL_TYPE LevelPrefabController::prevLevelType = LEVEL_TYPE::None;
std::function<void()> LevelPrefabController::applicationQuit;

namespace {
/// The levels where the child plays with the chosen car.
bool PlaysWithCar(LEVEL_TYPE type) {
    return type == LEVEL_TYPE::Workshop_Wash || type == LEVEL_TYPE::Workshop_Paint || type == LEVEL_TYPE::Street ||
           type == LEVEL_TYPE::Introduction;
}

/// One free-form event per level start, so the studio sees how far children play.
void ReportLevelStart(const LevelTemplate& level) {
    zanu::IZanuCenter* center = zanu::ZanuCenter::_this();
    if (!center) return;
    // The name is what follows the last slash, so "a/b/Street" gives "Street". Without a slash the
    // search returns npos, adding 1 wraps to 0, and the whole path is kept.
    const std::string name = level.path.substr(level.path.find_last_of('/') + 1);
    const std::string car = PlaysWithCar(level.curentLevel) ? std::to_string(ConfigGames::selectedCarID) : "";
    center->AddEvents("level", name, car, 1);
}

eng::Routine PullAfterFrame(eng::Ref<LevelPrefabController> self) {
    co_await eng::nextFrame();
    if (!self) co_return;
    const LevelTemplate* chosen = nullptr;
    for (const auto& t : self->list_GamesMainPrefabs) {
        if (t.path.empty()) continue;
        if (t.curentLevel == self->levelType) {
            chosen = &t;
            break;
        }
    }
    if (!chosen && !self->list_GamesMainPrefabs.empty()) chosen = &self->list_GamesMainPrefabs.front();
    if (!chosen || chosen->path.empty()) {
        eng::Log::error("LevelPrefabController: no level template for level ", static_cast<int>(self->levelType));
        co_return;
    }
    // The old level is gone: what the new one is not known to use is let go before it decodes
    // its art, so two levels' pictures are never held at once. What the new level held when it
    // was last built stays (on its first visit, art it shares with the old one is decoded again).
    if (ICarsCatalogue* cars = self->mc_carsController.get()) cars->ReleaseUnshownImages();
    eng::Resources& resources = eng::Resources::current();
    resources.releaseUnused(self->levelArt[chosen->path]);
    eng::FreedMemory::trim();
    eng::Node* level = self->node().world().instantiate(chosen->path);
    if (!level) co_return;
    // The frame tells how soon a level came (a headless run's frames keep at least real time).
    eng::Log::info("LevelPrefabController: level ", chosen->path, " at frame ", eng::Time::current().frameCount);
    ReportLevelStart(*chosen);
    level->setPosition({0, 0, 0});
    level->setActive(true);
    self->currentLevelNode = eng::Ref<eng::Node>(level);
    // What the build loaded and did not keep is let go; what it holds is remembered.
    self->levelArt[chosen->path] = resources.heldKeys();
    resources.releaseUnused();
    eng::FreedMemory::trim();
}
} // namespace

void LevelPrefabController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void LevelPrefabController::awake() {
    instance = eng::Ref<LevelPrefabController>(this);
    m_adHold.Begin();
    // Without a usable service layer (its start-up already said why) the game plays alone.
    if (zanu::ZanuCenter::_this() || !zanu::ZanuCenter::Installed()) {
        AfterSdk();
        return;
    }
    eng::Ref<LevelPrefabController> self(this);
    m_isWaitingForSdk = true;
    zanu::ZanuCenter::Create([self](zanu::EZanuResult result) {
        if (!self) return;
        self->m_isWaitingForSdk = false;
        if (result == zanu::EZanuResult::_ERROR)
            eng::Log::error("LevelPrefabController: the SDK did not start; the game plays without it");
        self->AfterSdk();
    });
}

void LevelPrefabController::AfterSdk() {
    // Uncover the SDK's fader and ask for the banner now: a banner wanted only once the fade has
    // ended would start its display time again under a player who already sees it.
    zanu::Fader::_this()->StartingFrom50(nullptr);
    if (zanu::IVariDar* ads = zanu::VariDar::_this()) ads->BannerSetFon(ads->BannerShow());
    // Without this flag neither the controllers are initialised here nor a level is created.
    if (isLoadFromAwake) {
        InitControllers();
        CreateLevel(startFrom, nullptr);
    }
}

void LevelPrefabController::InitControllers() {
    // This has to precede the first CreateLevel, since level objects reach the controllers through
    // static instances; TouchController, for one, publishes its instance only in Init.
    if (CameraController* c = mc_cameraController.get()) c->Init();
    if (CameraFadeController* f = mc_cameraFadeController.get()) f->Init();
    if (ICarsCatalogue* cars = mc_carsController.get()) cars->Init();
    if (AudioController* a = mc_audioController.get()) a->Init();
    if (TouchController* t = mc_touchController.get()) t->Init();
}

void LevelPrefabController::CreateLevel(LEVEL_TYPE type, GameMainClass* currentContainer) {
    if (type == LEVEL_TYPE::Exit) {
        if (applicationQuit) applicationQuit();
        else if (zanu::IZanuCenter* c = zanu::ZanuCenter::_this()) c->AppQuit();
        return;
    }
    levelType = type;
    if (currentContainer) {
        prevLevelType = currentContainer->curentLevel;
        currentContainer->node().destroy();
        // Gone with the level by the time the next one is built (destroying ends with the frame).
        if (ICarsCatalogue* cars = mc_carsController.get()) cars->ReleaseParkedCars();
    }
    if (m_isFirst) {
        m_isFirst = false; // no advertisement before the first level
        Pull();
        return;
    }
    const bool adAllowed = m_adHold.AllowsInterstitial(prevLevelType, type, eng::Time::current().unscaledTime);
    zanu::IVariDar* ads = zanu::VariDar::_this();
    if (!ads || !adAllowed) {
        Pull();
        return;
    }
    eng::Ref<LevelPrefabController> self(this);
    ads->InterstitialShow(
        [](bool _isBeforeShowing) {
            TouchController* touch = TouchController::instance.get();
            AudioController* audio = AudioController::Instance();
            if (touch) touch->SetActive(!_isBeforeShowing);
            if (audio) {
                if (_isBeforeShowing) audio->SetPauseOn();
                else audio->SetPauseOff();
            }
        },
        [self](zanu::EAdUnitStatus) {
            if (self) self->Pull();
        });
}

void LevelPrefabController::Pull() { startRoutine(PullAfterFrame(eng::Ref<LevelPrefabController>(this))); }

} // namespace game
