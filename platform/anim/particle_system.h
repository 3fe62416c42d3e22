#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/anim/particle_random.h"
#include "platform/anim/value_range.h"
#include "platform/base/color.h"
#include "platform/base/gradient.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine {

// Where live particles are kept: moving with the object, or left behind in the world.
enum class SimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Circle, Point };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 30;

    static void declareFields(Fields<ParticleBurst>& f) {
        f("time", &ParticleBurst::time);
        f("count", &ParticleBurst::count);
    }
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    static void declareFields(Fields<ParticleEmission>& f) {
        f("enabled", &ParticleEmission::enabled);
        f("rateOverTime", &ParticleEmission::rateOverTime);
        f("bursts", &ParticleEmission::bursts);
    }
};

// Cone: from a disc of `radius` in the local xy plane, along local +z, spread up to `angle` degrees.
// Circle: from a disc in the local xy plane, outwards. Point: from the origin, any direction.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25;
    float radius = 1;

    static void declareFields(Fields<ParticleShape>& f) {
        f("type", &ParticleShape::type);
        f("angle", &ParticleShape::angle);
        f("radius", &ParticleShape::radius);
    }
};

struct ColorOverLifetime {
    bool enabled = false;
    Gradient color;  // multiplies the start colour, over age / lifetime

    static void declareFields(Fields<ColorOverLifetime>& f) {
        f("enabled", &ColorOverLifetime::enabled);
        f("color", &ColorOverLifetime::color);
    }
};

struct SizeOverLifetime {
    bool enabled = false;
    Curve size = Curve::constant(1);  // multiplies the start size, over age / lifetime in [0, 1]

    static void declareFields(Fields<SizeOverLifetime>& f) {
        f("enabled", &SizeOverLifetime::enabled);
        f("size", &SizeOverLifetime::size);
    }
};

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    Color color;
};

// Emits and moves particles in the animation phase with scaled time. Settings may change at any time; new
// values apply to particles emitted from then on.
class ParticleSystem : public ComponentT<ParticleSystem> {
   public:
    static constexpr int kParticleLimit = 100000;  // maxParticles above this is lowered

    // Main settings.
    float duration = 5;  // seconds per cycle
    bool loop = true;
    FloatRange startLifetime = 5;
    FloatRange startSpeed = 5;
    FloatRange startSize = 1;
    ColorRange startColor = Color::white();
    int maxParticles = 1000;
    float gravityModifier = 0;  // times (0, -9.81, 0)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnStart = true;
    int64_t randomSeed = 0;  // 0: a hash of the object's path in the scene

    ParticleEmission emission;
    ParticleShape shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;

    static void declareFields(Fields<ParticleSystem>& f);

    // Starts a stopped system at time 0; a running one is left as it is. Children are the systems on
    // descendant objects.
    void play(bool withChildren = true);
    // Ends emission; live particles finish their lives unless clearParticles.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);

    // True from play until stop or, without loop, the end of duration.
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_; }
    // Not emitting (particles may still fly).
    bool isStopped() const { return !emitting_; }
    // Emitting, or particles left.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds since play, within the current cycle.
    float time() const;

    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's world position, colour and size now (after the over-lifetime settings).
    Vec3 worldPosition(const Particle& p) const;
    Color currentColor(const Particle& p) const;
    float currentSize(const Particle& p) const;

    // One simulation step of dt seconds (the animation pass calls this).
    void simulate(float dt);
    // Changes whenever the particles may have changed (steps, clears).
    uint64_t generation() const { return generation_; }

    void onCreate() override;

   private:
    void restart();
    void sanitize();
    void emit(double count);
    void emitOne();
    std::vector<ParticleSystem*> family(bool withChildren);

    std::vector<Particle> particles_;
    ParticleRandom random_;
    double elapsed_ = 0;  // since play
    double accumulator_ = 0;
    bool emitting_ = false;
    bool seeded_ = false;
    uint64_t generation_ = 0;
    bool warnedValues_ = false;
    bool warnedZeroLoop_ = false;
};

}  // namespace engine
