/*
 * Scales a node along a cosine wave between Play and Stop, always from the scale saved by Play.
 */
#include "game/toolkit/pulse_scale.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace game {

void Pulse_Scale::Play() {
    // Playing again mid-pulse would save an enlarged scale as the base.
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0;
    baseScale_ = node().localScale();
}

void Pulse_Scale::Stop() {
    if (!playing_) return;
    playing_ = false;
    node().setLocalScale(baseScale_);
}

void Pulse_Scale::update() {
    if (!playing_ || period <= 0) return;
    elapsed_ = std::fmod(elapsed_ + node().world().time().unscaledDeltaTime, period);
    // With amount 0.15 the factor is 1 at the start and 1.15 at half the period.
    const float grow = 1 + amount * 0.5f * (1 - std::cos(2 * 3.14159265f * elapsed_ / period));
    node().setLocalScale(baseScale_ * grow);
}

void Pulse_Scale::onDisable() { Stop(); }

} // namespace game
