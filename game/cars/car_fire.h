#pragma once
// A cannon: one shot at a time, a squash of the barrel, the shot sound and the muzzle effects.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace game {

class Object_JellyExt;

class Car_Fire : public eng::Component {
public:
    eng::Ref<Object_JellyExt> _jellyExt;
    std::vector<eng::Ref<eng::ParticleSystem>> _particleSystems;
    bool _isFire = false;

    void Init();
    /// Ignored while a shot runs.
    void Play();
    void Stop();
};

} // namespace game
