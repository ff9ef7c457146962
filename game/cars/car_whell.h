#pragma once
// One wheel: its turning part, its disk and the disk's change sparkle.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Car_DirtyEffector;

class Car_Whell : public eng::Component {
public:
    /// Degrees per second per unit of rotationSpeed (negative: clockwise, rolling right).
    static constexpr float kDegreesPerSpeed = -20000;

    eng::Ref<eng::Node> transformFront; ///< the turning part
    eng::Ref<eng::SpriteRenderer> srDisk;
    eng::Ref<eng::ParticleSystem> effectParticleSystem;
    std::vector<std::shared_ptr<eng::Sprite>> list_Sprites; ///< the choosable disks
    eng::Ref<Car_DirtyEffector> script_DirtyEffector;
    float rotationSpeed = 0;
    int diskId = -1; ///< the disk last chosen with SetWhell (-1: the car's own)

    void SetWhell(int whellId);
    /// Back to the disk the car came with.
    void ResetWhell();
    void ShowEffect();
    void SetRotationSpeed(float speed) { rotationSpeed = speed; }

protected:
    void update() override;
    void onDisable() override { rotationSpeed = 0; }

private:
    std::shared_ptr<eng::Sprite> ownDisk_; ///< the disk before the first SetWhell
    bool ownDiskKept_ = false;
};

} // namespace game
