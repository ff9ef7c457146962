#pragma once
// The introduction level: the clean car gets dirty on the road, in one of two
// locations, alternating between runs.
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"
#include "game/scenes/introduction_dirty_game.h"

namespace game {

class ButtonGeneral;
class Car_General;
class Introduction_DirtyMain;

class Introduction_General : public GameMainClass {
public:
    using DIRY_GAME = game::DIRY_GAME;
    /// The location shown last; `none` before the first introduction.
    static DIRY_GAME prevDirtyGame;

    eng::Ref<ButtonGeneral> button_Back;
    eng::Ref<Introduction_DirtyMain> script_Location0, script_Location1;
    eng::Ref<Car_General> curCar;

    void Init() override;
    void OnTouchSimple_Down(const TouchList& touches, int objectDownCount) override;
    void OnSceneEnd() override;
};

} // namespace game
