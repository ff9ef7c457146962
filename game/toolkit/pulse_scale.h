#pragma once
// Makes a node pulse (grow and shrink smoothly around its own scale) to invite a tap, until
// stopped; stopping puts the scale back.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Pulse_Scale : public eng::Component {
public:
    float amount = 0.15f; ///< the widest pose, as a share of the scale
    float period = 0.8f;  ///< seconds per pulse (real time: a pulse also runs while the game is paused)

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    void update() override;
    void onDisable() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    eng::Vec3 baseScale_{1, 1, 1};
};

} // namespace game
