/*
 * Fires one shot at a time: _isFire blocks further shots until the barrel's squash reports its end
 * or Stop clears it. Sound and particles start with the shot but do not hold it.
 */
#include "game/cars/car_fire.h"

#include "game/audio/audio_controller.h"
#include "game/toolkit/object_jelly_ext.h"

namespace game {

void Car_Fire::Init() {
    if (Object_JellyExt* j = _jellyExt.get()) j->ReInit();
    _isFire = false;
}

void Car_Fire::Play() {
    if (_isFire) return;
    // Raised before the squash starts, so that a completion arriving at once still clears it.
    _isFire = true;
    eng::Ref<Car_Fire> self(this);
    if (Object_JellyExt* j = _jellyExt.get()) {
        j->Play([self] {
            if (self) self->_isFire = false;
        });
    } else {
        _isFire = false; // nothing to wait for
    }
    if (AudioController* a = AudioController::Instance()) a->PlaySound(SOUND_TYPE::tank_fire);
    for (auto& ps : _particleSystems)
        if (ps) ps->play();
}

void Car_Fire::Stop() {
    if (Object_JellyExt* j = _jellyExt.get()) j->Stop();
    _isFire = false;
}

} // namespace game
