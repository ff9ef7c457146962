#pragma once
// A wheel's dirt splash: while a callback is set, entering a trigger area
// starts the splash, staying in it calls back every physics step, leaving stops it.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_listener_2d.h"
#include "engine/render/particle_system.h"

namespace game {

class Car_DirtyEffector : public eng::Component, public eng::ITriggerListener2D {
public:
    std::function<void()> OnDirtyEffector_Stay;
    eng::Ref<eng::Node> containerGO;
    eng::Ref<eng::Collider2D> effectCollider;
    eng::Ref<eng::ParticleSystem> dirtyParticleSystem;

    /// Container shown, callback stored, collider on, splash turned to the car's facing.
    void Init(std::function<void()> eventFunction);
    void SetEmissionEnable(bool flag);

    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;

protected:
    void onEnable() override;
};

} // namespace game
