/*
 * Builds a child node with a particle system set up from the style, emits the whole count at once
 * and leaves the node to destroy itself.
 */
#include "game/toolkit/particle_burst.h"

#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"

namespace game {

eng::ParticleSystem* ParticleBurst(eng::Node& parent, eng::Vec3 worldPosition, std::shared_ptr<eng::Sprite> sprite,
                                   const ParticleBurstStyle& style) {
    if (!sprite) return nullptr;
    eng::Node* n = parent.createChild("burst");
    n->setLayerRecursive(parent.layer());
    n->setPosition(worldPosition);
    auto* particles = n->add<eng::ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    // Continuous emission stays off, so the explicit emit below is the sole source and the number
    // of particles is exactly style.count.
    particles->emissionEnabled = false;
    particles->sprite = std::move(sprite);
    particles->startLifetime = style.lifetime;
    particles->startSpeed = style.speed;
    particles->spreadAngle = style.spreadAngle;
    particles->gravityModifier = style.gravity;
    particles->startSize = style.size;
    particles->startColor = style.color;
    particles->alphaOverLifetime = eng::AnimationCurve::linear(0, 1, 1, 0);
    particles->stopAction = eng::ParticleStopAction::Destroy;
    particles->play(); // a played system destroys its node once its particles are gone
    particles->emit(style.count);
    particles->stop();
    // The pointer is valid only until the node destroys itself, so a caller must not hold on to
    // it.
    return particles;
}

} // namespace game
