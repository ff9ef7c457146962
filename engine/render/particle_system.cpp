/*
 * Keeps a flat list of particles that each step ages, moves and culls before new ones are added,
 * and that drawing turns into one quad per visible particle. lateUpdate drives simulate, which
 * hands emit the whole particles owed so far, while play restarts the cycle timer and the emission
 * debt.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

void ParticleSystem::onEnable() {
    // Once played_ is set, disabling and enabling the component again does not restart a system
    // that was stopped.
    if (playOnAwake && !played_) play();
}

void ParticleSystem::play() {
    playing_ = true;
    played_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::lateUpdate() {
    simulate(node().world().time().deltaTime);
    // Without the played_ test, a system that has not been started yet would count as finished and
    // destroy its node on its first update.
    if (stopAction == ParticleStopAction::Destroy && played_ && !isAlive()) node().destroy();
}

void ParticleSystem::emit(int count) {
    Random& random = node().world().random();
    const Vec3 origin = node().position();
    // Angle 0 points along +x, so 90 degrees turn it to the node's up. An unrotated node with a
    // spread of 60 emits between 60 and 120 degrees.
    const float up = node().euler().z + 90.0f;
    const float spread = std::clamp(spreadAngle, 0.0f, 360.0f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (up + random.range(-spread / 2, spread / 2)) * kDeg2Rad;
        Particle p;
        p.position = origin;
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * startSpeed;
        // The floor keeps the age / lifetime division in appendDrawCommands away from zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that a NaN step is rejected too.
    if (!(dt > 0)) return;
    // Age and move the live ones first, so particles born this step start where they are born.
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += Vec3(p.velocity * dt, 0);
    }
    // Culling before emission frees places under maxParticles for this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float emitTime = dt;
    cycleTime_ += dt;
    // With duration 5, a timer at 4.9 and a step of 0.3 reach 5.2: a looping system carries on at
    // 0.2, a single cycle emits for only 0.1 seconds.
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, duration);
        } else {
            // The last part of the step lies past the end of the cycle: no emission there.
            emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
            playing_ = false;
        }
    }
    if (emissionEnabled && rateOverTime > 0) {
        // The fraction is carried over so slow rates still emit: at 10 per second and 0.016 second
        // steps, the debt grows by 0.16 and the seventh step emits one, leaving 0.12.
        emitDebt_ += rateOverTime * emitTime;
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        emit(count);
    }
}

void ParticleSystem::appendDrawCommands(const Affine2& worldToScreen, std::vector<DrawCommand>& out) {
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = p.size * (sizeOverLifetime.length() ? sizeOverLifetime.evaluate(t) : 1.0f);
        Color color = p.color;
        color.a *= alphaOverLifetime.length() ? alphaOverLifetime.evaluate(t) : 1.0f;
        if (size <= 0 || color.a <= 0) continue;
        const Rect local{p.position.x - size / 2, p.position.y - size / 2, size, size};
        out.push_back(DrawCommand::quad(texture, worldToScreen, local, uv, Color32::from(color)));
    }
}

} // namespace eng
