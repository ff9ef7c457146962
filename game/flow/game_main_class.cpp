/*
 * Takes a level from its set-up to the hand-over to the next one. GameInit prepares it and
 * uncovers the screen, after which OnSceneStart runs. OnSceneLoad, OnLevelComplete and OnBack each
 * store a target in levelToLoad and then call OnSceneChange, which covers the screen a frame
 * later. Once covered, OnCameraFadeInComplete cleans up and OnSceneEnd asks for the stored level.
 * Without a fade controller the completion steps run directly.
 */
#include "game/flow/game_main_class.h"

#include "engine/core/node.h"
#include "engine/flow/routine.h"
#include "game/audio/audio_controller.h"
#include "game/flow/i_cars_catalogue.h"
#include "game/flow/level_prefab_controller.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"

namespace game {

eng::Ref<GameMainClass> GameMainClass::instance;

namespace {
void RemoveDefaultTouchObjects() {
    if (TouchController* tc = TouchController::instance.get()) tc->RemoveObjects(TOUCH_OBJECT_TAG::def);
}

// The reference is held by value in the coroutine and tested after the wait, since the level may
// be destroyed during that frame.
eng::Routine ChangeAfterFrame(eng::Ref<GameMainClass> self) {
    co_await eng::nextFrame();
    if (!self) co_return;
    self->OnSceneChangeDelay_Virtual();
    if (CameraFadeController* fade = CameraFadeController::instance.get()) fade->CameraFadeIn(self.get(), 0);
    else self->OnCameraFadeInComplete(); // no cover to wait for
}

eng::Routine CompleteAfter(eng::Ref<GameMainClass> self, float delay) {
    co_await eng::seconds(delay);
    if (self) self->OnLevelComplete();
}
} // namespace

void GameMainClass::awake() {
    GameTouchController::awake();
    instance = eng::Ref<GameMainClass>(this);
}

void GameMainClass::onDestroy() {
    GameTouchController::onDestroy();
    // Cleared only if it still points here, so a newer level that has already taken the place
    // keeps it.
    if (instance.get() == this) instance.reset();
}

void GameMainClass::GameInit() {
    Init_First();
    // None means no switch is under way, which lets OnBack work again.
    levelToLoad = LEVEL_TYPE::None;
    // Half-height 1, or taller on a narrow screen or beside a banner.
    if (CameraController* cc = CameraController::instance.get()) cc->PlaceMainCameraForLevel();
    Init();
    CameraFadeOut();
}

void GameMainClass::CameraFadeOut() {
    if (CameraFadeController* fade = CameraFadeController::instance.get()) fade->CameraFadeOut(this);
    else OnCameraFadeOutComplete();
}

void GameMainClass::OnCameraFadeOutComplete() { OnSceneStart(); }

void GameMainClass::OnCameraFadeInComplete() {
    PreDestroy();
    if (AudioController* audio = AudioController::Instance()) audio->StopSound(SOUND_TYPE::ALL, 0);
    // Cars go back to the catalogue before OnSceneEnd, because CreateLevel destroys this level's
    // node and anything still parented under it.
    if (LevelPrefabController* lpc = LevelPrefabController::instance.get())
        if (ICarsCatalogue* cars = lpc->mc_carsController.get()) cars->AddCarsAll();
    RemoveDefaultTouchObjects();
    OnSceneEnd();
}

void GameMainClass::OnSceneEnd() {
    if (LevelPrefabController* lpc = LevelPrefabController::instance.get()) lpc->CreateLevel(levelToLoad, this);
}

void GameMainClass::OnSceneChange() {
    // Touch objects go at once, so they take no input during the wait and the fade.
    RemoveDefaultTouchObjects();
    startRoutine(ChangeAfterFrame(eng::Ref<GameMainClass>(this)));
}

void GameMainClass::OnSceneLoad(LEVEL_TYPE loadLevel) {
    levelToLoad = loadLevel;
    OnSceneChange();
}

void GameMainClass::OnLevelComplete() {
    levelToLoad = nextLevel;
    OnSceneChange();
}

void GameMainClass::OnLevelCompleteDelay(float delay) {
    RemoveDefaultTouchObjects();
    startRoutine(CompleteAfter(eng::Ref<GameMainClass>(this), delay));
}

void GameMainClass::OnBack() {
    // A second press during a switch is ignored, so it can neither change the target nor start
    // another fade.
    if (levelToLoad != LEVEL_TYPE::None) return;
    levelToLoad = prevLevel;
    OnSceneChange();
}

} // namespace game
