/*
 * Runs particle systems frame by frame and checks how many particles live, where they go and how
 * they look. Each test builds a quiet system, switches on the emission it needs and advances
 * simulated time through a Frames object. Counts can be exact because emission depends on the time
 * steps given, and positions can be compared because the random seed is set. Playback control is
 * covered for a single system and for a parent with a child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "anim_test_support.h"
#include "platform/anim/particle_system.h"
#include "platform/base/random.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Emission starts at zero so that each test adds its own, and the 10 s lifetime outlasts the
// counting runs, so the live count equals the number emitted.
ParticleSystem* makeSystem(const char* name = "Dust", SceneObject* parent = nullptr) {
    ParticleSystem* s = createObject(name, parent)->add<ParticleSystem>();
    s->startLifetime = 10;
    s->emission.rateOverTime = 0;
    return s;
}

// Each call has its own Frames and system, so two runs share nothing but their arguments. Seed and
// emission are set before the first frame, and the positions are copied out while the system still
// exists.
std::vector<Vec3> positionsAfter(int frames, int64_t seed) {
    animtest::Frames f;
    ParticleSystem* s = makeSystem();
    s->randomSeed = seed;
    s->emission.rateOverTime = 50;
    s->startSpeed = FloatRange(1, 3);
    s->gravityModifier = 1;
    f.run(frames, 1.0 / 60);
    std::vector<Vec3> out;
    for (const Particle& p : s->particles()) out.push_back(p.position);
    return out;
}

TEST(Particles, SameSeedSamePositions) {
    auto a = positionsAfter(30, 7), b = positionsAfter(30, 7), c = positionsAfter(30, 8);
    // Two empty lists would compare equal, so the seed check means something only once particles
    // exist. Thirty frames are 0.5 s, about 25 particles at 50 per second.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Particles, EmissionCounts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        float duration;
        int frames;
        double dt;
        int count;
    };
    // The burst row covers 2.5 s of 1 s cycles: 5 particles at 0, 1 and 2 s and 3 at 0.5 and 1.5 s
    // make 21. The burst due at exactly 2.5 s is not yet counted, so a frame leaves out its own
    // end time.
    const Case cases[] = {
        {"rate 10 for 1 s at 60 fps", 10, {}, 1000, 5, 60, 1.0 / 60, 10},
        {"bursts every cycle", 0, {{0, 5}, {0.5f, 3}}, 1000, 1, 10, 0.25, 21},
        {"the cap skips the rest", 0, {{0, 100}}, 5, 1, 1, 0.25, 5},
        {"no room at all", 20, {{0, 10}}, 0, 1, 8, 0.25, 0},
        {"a cycle of 0 s bursts once a frame", 0, {{0, 2}}, 1000, 0, 3, 0.25, 6},
    };
    for (const Case& c : cases) {
        animtest::Frames f;
        ParticleSystem* s = makeSystem();
        s->emission.rateOverTime = c.rate;
        s->emission.bursts = c.bursts;
        s->maxParticles = c.maxParticles;
        s->duration = c.duration;
        f.run(c.frames, c.dt);
        EXPECT_EQ(s->particleCount(), c.count) << c.name;
        // The zero-length cycle runs for three frames but must warn once, not once per frame.
        EXPECT_EQ(f.warnings("plays one cycle per frame"), c.duration == 0 ? 1 : 0) << c.name;
    }
}

TEST(Particles, NonLoopingSystemStopsEmittingAndItsParticlesFinish) {
    animtest::Frames f;
    ParticleSystem* s = makeSystem("Firework");
    s->loop = false;
    s->duration = 1;
    s->startLifetime = 0.5f;
    s->emission.rateOverTime = 8;
    // Four frames of 0.25 s reach the 1 s duration. Emission has ended, but particles born late in
    // it still have part of their 0.5 s left, so the system is stopped and alive at once. Three
    // more frames outlast them.
    f.run(4);
    EXPECT_TRUE(s->isStopped());
    EXPECT_FALSE(s->isEmitting());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isAlive());
    f.run(3);
    EXPECT_FALSE(s->isAlive());
    EXPECT_EQ(s->particleCount(), 0);
    s->play();  // a stopped system starts again at 0
    EXPECT_TRUE(s->isEmitting());
    EXPECT_EQ(s->time(), 0);
}

TEST(Particles, StopAndPlayWithChildren) {
    animtest::Frames f;
    ParticleSystem* parent = makeSystem("Fire");
    ParticleSystem* child = makeSystem("Sparks", &parent->object());
    parent->emission.rateOverTime = child->emission.rateOverTime = 20;
    f.run(2);
    // The first argument decides whether children stop too; the second, used further down, also
    // removes the particles already emitted.
    parent->stop(false);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isEmitting());
    parent->play();
    EXPECT_NEAR(child->time(), 0.5f, 1e-5);  // a running one is left as it is
    parent->stop(true, true);
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
    // Only the parent's emission is turned off. play() still reaches the child, which emits again
    // and shows that the two settings are independent.
    parent->emission.enabled = false;
    parent->play();
    f.run(2);
    EXPECT_EQ(parent->particleCount(), 0);  // re-armed with emission off: nothing
    EXPECT_GT(child->particleCount(), 0);
}

TEST(Particles, SplashDirectionsFollowTheEulerConvention) {
    struct Case {
        float vx;
        float sign;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{-1, -1}, Case{5, 1}}) {
        for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
            animtest::Frames f;
            ParticleSystem* s = makeSystem("Splash");
            // Zero angle and radius leave a single direction with no spread, so one particle is
            // enough to test the rotation.
            s->shape.angle = 0;
            s->shape.radius = 0;
            s->startSpeed = 1;
            s->simulationSpace = space;
            s->emission.bursts = {{0, 1}};
            // The tilt is 45 degrees per unit of vx, limited to 75, around -90 as straight up. For
            // vx = 5 the 225 is cut to 75 and x becomes -15, so the particle still rises instead
            // of pointing downwards.
            float x = std::clamp(45 * c.vx, -75.f, 75.f) - 90;
            s->transform().setLocalEuler({x, 90, -90});
            f.run(2);
            ASSERT_EQ(s->particleCount(), 1);
            // worldPosition lets both simulation spaces share the same checks. After two frames
            // the particle is 0.25 s old and has moved 0.25 units; at the steepest tilt its height
            // is 0.25 * sin(15°), about 0.065, just above the 0.05 limit.
            Vec3 moved = s->worldPosition(s->particles()[0]) - s->transform().position();
            EXPECT_GT(moved.y, 0.05f) << c.vx;
            EXPECT_NEAR(moved.z, 0, 1e-5) << c.vx;
            if (c.sign == 0)
                EXPECT_NEAR(moved.x, 0, 1e-5) << c.vx;
            else
                EXPECT_GT(moved.x * c.sign, 0.05f) << c.vx;
        }
    }
}

TEST(Particles, TheGlobalGeneratorIsUntouched) {
    animtest::Frames f;
    Random::seed(42);
    RandomState before = Random::state();
    ParticleSystem* s = makeSystem();
    s->emission.rateOverTime = 100;
    // Ranges for size and colour make the system draw random numbers for each particle, which must
    // not come from the global generator.
    s->startSize = FloatRange(0.5f, 1);
    s->startColor = ColorRange(Color::white(), Color::black());
    f.run(10);
    EXPECT_GT(s->particleCount(), 0);
    EXPECT_EQ(Random::state(), before);
}

TEST(Particles, BadValuesBecomeZeroWithOneWarning) {
    animtest::Frames f;
    ParticleSystem* s = makeSystem();
    // Two bad settings in one system, a NaN rate and a negative lifetime, are both written back as
    // 0 and share a single warning.
    s->emission.rateOverTime = std::numeric_limits<float>::quiet_NaN();
    s->startLifetime = -1;
    f.run(3);
    EXPECT_EQ(s->emission.rateOverTime, 0);
    EXPECT_EQ(s->startLifetime.min, 0);
    EXPECT_EQ(f.warnings("ParticleSystem"), 1);
    EXPECT_EQ(s->particleCount(), 0);
}

TEST(Particles, OverLifetimeSettingsFadeAndShrink) {
    animtest::Frames f;
    ParticleSystem* s = makeSystem();
    s->startLifetime = 1;
    s->emission.bursts = {{0, 1}};
    s->colorOverLifetime.enabled = true;
    // Alpha falls from 1 to 0 over the lifetime, as the size does, so a particle at half of its 1
    // s life shows 0.5 for both.
    s->colorOverLifetime.color = Gradient({}, {{1, 0}, {0, 1}});
    s->sizeOverLifetime.enabled = true;
    s->sizeOverLifetime.size = Curve::linear(0, 1, 1, 0);
    f.run(3);  // emitted in the first frame, aged 0.5 s
    ASSERT_EQ(s->particleCount(), 1);
    const Particle& p = s->particles()[0];
    EXPECT_NEAR(s->currentColor(p).a, 0.5f, 1e-5);
    EXPECT_NEAR(s->currentSize(p), 0.5f, 1e-5);
}

}  // namespace
