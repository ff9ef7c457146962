#pragma once
// Particles simulated in world space: each one is born at the node's world position, keeps its
// own world position and velocity, falls with gravity and dies after its lifetime. Moving or
// re-parenting the node moves only where new particles are born, so a system let go (stopped and
// moved to the scene root) finishes its live particles on its own; with StopAction::Destroy its
// node is destroyed once nothing is left.
//
// The system steps in lateUpdate by the frame's deltaTime (after tweens moved the emitter).
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/animation_curve.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace eng {

enum class ParticleStopAction { None, Destroy };

struct Particle {
    Vec3 position;   ///< world units
    Vec2 velocity;   ///< world units per second
    float age = 0;   ///< seconds
    float lifetime = 1;
    float size = 0.1f;
    Color color;
};

class ParticleSystem : public Renderable {
public:
    /// Standard gravity, multiplied by gravityModifier (world units per second², downwards).
    static constexpr float kGravity = 9.81f;

    bool playOnAwake = true;
    /// Emission on or off (a playing system with emission off only ages its particles).
    bool emissionEnabled = true;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Seconds of emission per cycle.
    float duration = 5.0f;
    /// Starts a new cycle at the end of each one.
    bool looping = true;
    float startLifetime = 1.0f;
    /// World units per second, in a random direction within `spreadAngle` degrees around the node's up.
    float startSpeed = 2.0f;
    float spreadAngle = 360.0f;
    float gravityModifier = 0.0f;
    Color startColor = Color::white();
    /// World units, the side of a particle's square.
    float startSize = 0.2f;
    /// Multiplies size and alpha over normalised age (0..1); empty curves mean 1.
    AnimationCurve sizeOverLifetime;
    AnimationCurve alphaOverLifetime;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Texture of each particle; none draws a flat square.
    std::shared_ptr<Sprite> sprite;

    void play();
    /// Stops emitting; live particles go on until their lifetime ends.
    void stop();
    /// Removes every live particle.
    void clear();
    /// Emits `count` particles now (up to maxParticles), playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances the system by `dt` seconds (lateUpdate calls it with the frame's deltaTime).
    void simulate(float dt);

    void appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) override;

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool played_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

} // namespace eng
