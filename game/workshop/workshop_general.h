#pragma once
// The workshop level object (washing and painting share it): back and Next,
// the moving background, and free-screen taps handed to the stage's tools; a
// tap on the car's body makes it giggle (not again within a moment, so
// scrubbing stroke after stroke is not a giggle each time).
#include "engine/core/ref.h"
#include "game/flow/game_main_class.h"

namespace game {

class ButtonGeneral;
class ParalaxController;
class Workshop_Action_General;

class Workshop_General : public GameMainClass {
public:
    eng::Ref<ButtonGeneral> button_Back, button_Next;
    eng::Ref<ParalaxController> script_ParalaxClouds, script_ParalaxCars;
    eng::Ref<Workshop_Action_General> script_Action;

    void Init_First() override;
    void Init() override;
    void OnTouchSimple_Down(const TouchList& touches, int objectDownCount) override;
    /// Leaving the painting keeps the car as the child left it.
    void PreDestroy() override;

    /// Seconds after a giggle before the car giggles again.
    static constexpr float kGiggleRest = 1.5f;

private:
    void OnNext();
    void GiggleIfOverCar(eng::Vec3 world);
    float lastGiggle_ = -1e9f; ///< game time of the last giggle
};

} // namespace game
