/*
 * Switches a wheel's splash by trigger events, with the stored callback as the master switch:
 * while it is empty, the events do nothing. Enabling the component returns it to the idle state,
 * so Init has to come after that.
 */
#include "game/cars/car_dirty_effector.h"

#include "engine/core/node.h"

namespace game {

void Car_DirtyEffector::onEnable() {
    SetEmissionEnable(false);
    OnDirtyEffector_Stay = nullptr;
    if (containerGO) containerGO->setActive(false);
    if (effectCollider) effectCollider->setEnabled(false);
}

void Car_DirtyEffector::Init(std::function<void()> eventFunction) {
    if (containerGO) containerGO->setActive(true);
    OnDirtyEffector_Stay = std::move(eventFunction);
    if (effectCollider) effectCollider->setEnabled(true);
    if (dirtyParticleSystem) {
        // The splash flies backwards, whichever way the car faces.
        const float z = node().lossyScale().x > 0 ? 72.6f : -45.0f;
        // The sign of the world scale tells the facing, so the angle is right only for the facing
        // at the time of Init.
        dirtyParticleSystem->node().setLocalEuler({0, 0, z});
    }
}

void Car_DirtyEffector::SetEmissionEnable(bool flag) {
    eng::ParticleSystem* ps = dirtyParticleSystem.get();
    if (!ps) return;
    ps->emissionEnabled = flag;
    // A running system is not started again; turning the flag off only ends emission and does not
    // stop the system.
    if (flag && !ps->isPlaying()) ps->play();
}

void Car_DirtyEffector::onTriggerEnter2D(eng::Collider2D&) {
    if (OnDirtyEffector_Stay) SetEmissionEnable(true);
}

void Car_DirtyEffector::onTriggerStay2D(eng::Collider2D&) {
    if (OnDirtyEffector_Stay) OnDirtyEffector_Stay();
}

void Car_DirtyEffector::onTriggerExit2D(eng::Collider2D&) {
    if (OnDirtyEffector_Stay) SetEmissionEnable(false);
}

} // namespace game
