/*
 * Turns the wheel each frame by its rotationSpeed and swaps the disk sprite, remembering the first
 * one so that it can be put back.
 */
#include "game/cars/car_whell.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

void Car_Whell::update() {
    if (rotationSpeed == 0 || !transformFront) return;
    eng::Vec3 e = transformFront->localEuler();
    // Scaled by frame time: speed 0.01 over 0.02 s gives 0.01 * -20000 * 0.02 = -4 degrees.
    e.z += rotationSpeed * kDegreesPerSpeed * node().world().time().deltaTime;
    transformFront->setLocalEuler(e);
}

void Car_Whell::SetWhell(int whellId) {
    if (!srDisk || whellId < 0 || whellId >= static_cast<int>(list_Sprites.size())) return;
    // Saved once, so a second choice does not overwrite the original disk.
    if (!ownDiskKept_) {
        ownDisk_ = srDisk->sprite;
        ownDiskKept_ = true;
    }
    srDisk->sprite = list_Sprites[static_cast<std::size_t>(whellId)];
    diskId = whellId;
}

void Car_Whell::ResetWhell() {
    if (srDisk && ownDiskKept_) srDisk->sprite = ownDisk_;
    diskId = -1;
}

void Car_Whell::ShowEffect() {
    if (eng::ParticleSystem* ps = effectParticleSystem.get()) {
        ps->node().setActive(true);
        ps->play();
    }
}

} // namespace game
