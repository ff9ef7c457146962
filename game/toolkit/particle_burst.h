#pragma once
// A one-off shower of particles at a world point (sparkles on a clean part, the cheer's stars and
// confetti): a node of its own under `parent` that emits once and removes itself when the last
// particle has faded, so nothing waits for it.
#include <memory>

#include "engine/core/math.h"

namespace eng {
class Node;
class ParticleSystem;
struct Sprite;
} // namespace eng

namespace game {

struct ParticleBurstStyle {
    int count = 12;
    float lifetime = 0.8f;
    float speed = 1.2f;
    float spreadAngle = 360;
    float gravity = 0;
    float size = 0.12f;
    eng::Color color = eng::Color::white();
};

/// The burst's system (already emitted), or null without a sprite.
eng::ParticleSystem* ParticleBurst(eng::Node& parent, eng::Vec3 worldPosition, std::shared_ptr<eng::Sprite> sprite,
                                   const ParticleBurstStyle& style);

} // namespace game
