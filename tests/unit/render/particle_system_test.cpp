/*
 * Runs a ParticleSystem on a node of a test world and checks how many particles are alive, where
 * they are and when the system ends. makeSystem picks settings that make the counts easy to
 * predict, and tests adjust the fields after it returns. Time moves on either through frames(),
 * which steps the world at 60 frames a second, or through simulate(), called directly with a step
 * in seconds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/world.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "tests/unit/core/world_fixture.h"

namespace eng {
namespace {

class ParticleSystemTest : public test::WorldTest {
protected:
    ParticleSystem* makeSystem(Node* parent = nullptr) {
        Node* node = world.createNode("sparks", parent);
        auto* ps = node->add<ParticleSystem>();
        // One particle a frame, each living for 30 frames and starting without speed.
        ps->rateOverTime = 60;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 0;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtTheRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = makeSystem();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    frames(15);  // 0.25 s at 60 per second
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 15, 1);
    frames(60);  // steady state: rate × lifetime
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 30, 1);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f);

    ps->emissionEnabled = false;
    // 31 frames are about 0.517 s, just past the 0.5 s lifetime of the youngest particle.
    frames(31);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_TRUE(ps->isAlive()) << "playing with emission off";
    ps->stop();
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveWithSpeedAndGravityInWorldSpace) {
    ParticleSystem* ps = makeSystem();
    ps->rateOverTime = 0;
    ps->startSpeed = 3;
    ps->spreadAngle = 0;  // straight up the node's y
    ps->gravityModifier = 1;
    ps->startLifetime = 10;
    ps->emit(1);
    ASSERT_EQ(ps->particles().size(), 1u);
    for (int i = 0; i < 100; ++i) ps->simulate(0.01f);
    // v = 3 − g t, y = 3 t − g t² / 2 (explicit steps land within a few hundredths).
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, 3 - ParticleSystem::kGravity * 1.0f, 1e-3f);
    // A hundred steps of 0.01 s miss the exact curve by about g × 0.01 / 2, so the position needs
    // a wider tolerance than the velocity, whose steps add up exactly but for rounding.
    EXPECT_NEAR(p.position.y, 3 - ParticleSystem::kGravity / 2, 0.06f);
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEmitsForItsDurationThenEnds) {
    ParticleSystem* ps = makeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    // One second holds the 0.5 s of emission and the 0.5 s life of the last particle.
    frames(60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    frames(3);
    EXPECT_TRUE(ps->isAlive());
    ps->clear();
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleSystemTest, LiveParticlesKeepWorldPositionsWhenTheSystemIsLetGo) {
    Node* car = world.createNode("car");
    ParticleSystem* ps = makeSystem(car);
    ps->stopAction = ParticleStopAction::Destroy;
    frames(20);
    ASSERT_FALSE(ps->particles().empty());
    const Vec3 before = ps->particles().front().position;
    // The Ref can still be asked after the node is gone, which the raw ps pointer cannot; ps must
    // not be used once the system has destroyed itself.
    const Ref<Node> sparks(&ps->node());

    // The car leaves: the system is detached and stopped, then the car is moved and destroyed.
    ps->node().setParent(nullptr, true);
    ps->stop();
    car->setPosition({50, 0, 0});
    car->destroy();
    frames(1);
    ASSERT_TRUE(sparks.alive());
    EXPECT_EQ(ps->particles().front().position, before);
    frames(40);  // every particle has outlived its 0.5 s
    EXPECT_FALSE(sparks) << "the system destroyed itself once empty";

    // Moving an emitting system moves only where new particles are born.
    ParticleSystem* moving = makeSystem();
    frames(5);
    const Vec3 first = moving->particles().front().position;
    moving->node().setPosition({7, 0, 0});
    frames(2);
    EXPECT_EQ(moving->particles().front().position, first);
    // The oldest particle is at the front and the newest at the back, so the back one was born
    // after the move.
    EXPECT_EQ(moving->particles().back().position, Vec3(7, 0, 0));
}

TEST_F(ParticleSystemTest, CapsParticlesAndDrawsOneQuadEach) {
    ParticleSystem* ps = makeSystem();
    ps->maxParticles = 5;
    ps->startSize = 2;
    ps->alphaOverLifetime = AnimationCurve::linear(0, 1, 1, 0);
    frames(30);
    // The rate alone would give about 30 particles by now; the cap holds the count at 5.
    EXPECT_EQ(ps->particles().size(), 5u);
    std::vector<DrawCommand> out;
    ps->appendDrawCommands(Affine2::scaling({10, 10}), out);
    ASSERT_EQ(out.size(), 5u);
    // A start size of 2 under a scaling of 10 gives a quad 20 pixels wide.
    EXPECT_NEAR(out[0].corners[1].x - out[0].corners[0].x, 20.0f, 1e-4f);
    EXPECT_LT(out[0].tint.a, 255) << "alpha fades with age";
    // A negative or NaN step must not remove particles or add any.
    ps->simulate(-1.0f);
    ps->simulate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ps->particles().size(), 5u);
}

} // namespace
} // namespace eng
