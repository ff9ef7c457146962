#pragma once
// Base of every level object: one screen's life from the fade from black to
// the hand-over to the next level, and the back navigation.
#include "engine/core/ref.h"
#include "game/flow/level_type.h"
#include "game/input/game_touch_controller.h"
#include "game/toolkit/i_camera_fade.h"

namespace game {

class GameMainClass : public GameTouchController, public ICameraFade {
public:
    static eng::Ref<GameMainClass> instance;

    LEVEL_TYPE prevLevel = LEVEL_TYPE::None;
    LEVEL_TYPE curentLevel = LEVEL_TYPE::None;
    LEVEL_TYPE nextLevel = LEVEL_TYPE::None;
    LEVEL_TYPE levelToLoad = LEVEL_TYPE::None;

    // ICameraFade
    void OnCameraFadeInComplete() override;
    void OnCameraFadeOutComplete() override;

    virtual void OnSceneChangeDelay_Virtual() {}
    /// The back buttons call it: leads to `prevLevel` unless a switch is under way.
    virtual void OnBack();
    virtual void OnSceneEnd();
    virtual void PreDestroy() {}
    virtual void OnSceneStart() {}
    virtual void Init_First() {}
    virtual void Init() {}
    virtual void GetMusicType() {}
    virtual void CameraFadeOut();

    void GameInit() override;

    void OnSceneChange();
    void OnSceneLoad(LEVEL_TYPE loadLevel);
    void OnLevelComplete();
    void OnLevelCompleteDelay(float delay);

protected:
    void awake() override;
    void onDestroy() override;
};

} // namespace game
