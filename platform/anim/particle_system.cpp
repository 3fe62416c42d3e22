/*
 * Advances the particle systems of a runtime once per frame and holds the emission, motion and
 * ageing rules of a system. Each system adds itself to a shared runner when created, and the
 * runner's animation hook steps the active ones. A step first ages and moves the existing
 * particles, then works out from the elapsed time how many new ones are due. Playing and stopping
 * only switch emission, so particles already in flight carry on. Steps and clears raise a
 * generation counter that lets readers such as the renderer reuse cached results.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/component_list.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;

// Per-engine list of particle systems, simulated last in the animation phase.
class ParticleRunner {
   public:
    ParticleRunner() {
        // The hook captures this, which is why the class cannot be copied and removes the hook
        // when destroyed.
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Animation, [this] { update(); }, hook_order::kParticles);
    }
    ~ParticleRunner() { Runtime::current().removePhaseHook(hook_); }
    ParticleRunner(const ParticleRunner&) = delete;
    ParticleRunner& operator=(const ParticleRunner&) = delete;

    ComponentList<ParticleSystem> list;

   private:
    void update() {
        const auto dt = static_cast<float>(Time::delta());
        list.forEach([&](ParticleSystem& s) {
            // An inactive system is frozen: its particles do not age and its cycle does not
            // advance.
            if (s.isActiveAndEnabled()) s.simulate(dt);
        });
    }
    Runtime::HookToken hook_ = 0;
};

// Root-first path such as "Root/Child", used as the default seed. Renaming or reparenting the
// object therefore changes its random sequence.
std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

// NaN or negative becomes 0; reports whether it had to.
bool fixNonNegative(float& v) {
    // NaN fails the first comparison; infinity fails the second and also becomes 0.
    if (v >= 0 && std::isfinite(v)) return false;
    v = 0;
    return true;
}
bool fixFinite(float& v) {
    if (std::isfinite(v)) return false;
    v = 0;
    return true;
}

}  // namespace

// Lists the settings only; run state such as particles_ and elapsed_ is left out.
void ParticleSystem::declareFields(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration);
    f("loop", &ParticleSystem::loop);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize);
    f("startColor", &ParticleSystem::startColor);
    f("maxParticles", &ParticleSystem::maxParticles);
    f("gravityModifier", &ParticleSystem::gravityModifier);
    f("simulationSpace", &ParticleSystem::simulationSpace);
    f("playOnStart", &ParticleSystem::playOnStart);
    f("randomSeed", &ParticleSystem::randomSeed);
    f("emission", &ParticleSystem::emission);
    f("shape", &ParticleSystem::shape);
    f("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    f("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

void ParticleSystem::onCreate() {
    Runtime::current().service<ParticleRunner>().list.add(this);
    // Starts this system alone, since each descendant system follows its own playOnStart.
    if (playOnStart) play(false);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return object().getAllInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* s : family(withChildren))
        if (!s->emitting_) s->restart();
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    for (ParticleSystem* s : family(withChildren)) {
        s->emitting_ = false;
        // Passes false because this loop already visits the descendants.
        if (clearParticles) s->clear(false);
    }
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* s : family(withChildren)) {
        s->particles_.clear();
        // Removing particles without a step must also invalidate cached bounds.
        ++s->generation_;
    }
}

// Leaves particles_ alone, so those of an earlier run keep flying beside the new ones.
void ParticleSystem::restart() {
    elapsed_ = 0;
    accumulator_ = 0;
    emitting_ = true;
    seeded_ = false;  // seeded at the first step, so settings made right after play count
}

float ParticleSystem::time() const {
    // Written as a negation so that NaN also returns 0; duration may have been set since the last
    // sanitize. At 12 s with a duration of 5, a looping system reports 2 and any other 5.
    if (!(duration > 0)) return 0;
    return loop ? math::wrap(static_cast<float>(elapsed_), duration)
                : std::min(static_cast<float>(elapsed_), duration);
}

// Corrects the public settings in place at every step, because they may change between steps. The
// warning appears once per system. A negative maxParticles is left to emit, which then finds no
// room.
void ParticleSystem::sanitize() {
    bool fixed = false;
    // The |= operator does not short-circuit, so each value is checked even after one was fixed.
    fixed |= fixNonNegative(duration);
    fixed |= fixNonNegative(startLifetime.min);
    fixed |= fixNonNegative(startLifetime.max);
    fixed |= fixNonNegative(startSize.min);
    fixed |= fixNonNegative(startSize.max);
    fixed |= fixNonNegative(emission.rateOverTime);
    fixed |= fixNonNegative(shape.radius);
    fixed |= fixNonNegative(shape.angle);
    fixed |= fixFinite(startSpeed.min);
    fixed |= fixFinite(startSpeed.max);
    fixed |= fixFinite(gravityModifier);
    if (maxParticles > kParticleLimit) {
        maxParticles = kParticleLimit;
        fixed = true;
    }
    if (fixed && !warnedValues_) {
        warnedValues_ = true;
        log::warning(
            "ParticleSystem on " + object().name() +
            ": a duration, lifetime, size, rate, shape or particle limit was not valid; using 0 (or " +
            std::to_string(kParticleLimit) + " particles)");
    }
}

void ParticleSystem::simulate(float dt) {
    ++generation_;
    sanitize();
    // A zero, negative, NaN or infinite dt becomes a step of 0 s: nothing ages, but sanitizing and
    // seeding still take place.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    if (!seeded_) {
        random_.seed(randomSeed != 0 ? static_cast<uint64_t>(randomSeed)
                                     : ParticleRandom::hash(pathOf(object())));
        seeded_ = true;
    }
    if (!particles_.empty()) {
        Vec3 g{0, kGravity * gravityModifier, 0};
        // Gravity points down in the world, so local particles need it turned into the object's
        // axes.
        if (simulationSpace == SimulationSpace::Local) g = transform().toLocalDirection(g);
        Vec3 dv = g * dt;
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // Overwrites the dead particle with the last one, which avoids shifting the vector
                // but does not keep its order. The index stays put so that the moved particle gets
                // its own step.
                p = particles_.back();
                particles_.pop_back();
                continue;
            }
            // Velocity changes before position: from rest with gravityModifier 1 and dt 0.1, the
            // velocity becomes -0.981 and the particle drops 0.0981.
            p.velocity += dv;
            p.position += p.velocity * dt;
            ++i;
        }
    }
    if (!emitting_) return;

    const double prev = elapsed_, next = elapsed_ + dt;
    const double cycle = duration;
    // Stored before the returns below, so time also passes while emission is disabled.
    elapsed_ = next;
    double emitSeconds = 0;
    double burstCount = 0;
    auto burstTime = [](const ParticleBurst& b) {
        return std::isfinite(b.time) && b.time > 0 ? b.time : 0.f;
    };
    // With a zero duration, a system without loop ends here and emits nothing. A looping one fires
    // every burst once per step and ignores burst times.
    if (cycle <= 0) {
        if (!loop) {
            emitting_ = false;
            return;
        }
        if (!warnedZeroLoop_) {
            warnedZeroLoop_ = true;
            log::warning("ParticleSystem on " + object().name() +
                         ": a looping cycle of 0 s plays one cycle per frame");
        }
        emitSeconds = dt;
        for (const ParticleBurst& b : emission.bursts) burstCount += std::max(0, b.count);
    } else if (loop) {
        emitSeconds = dt;
        // Burst times k * cycle + time, k >= 0, inside [prev, next).
        for (const ParticleBurst& b : emission.bursts) {
            double bt = burstTime(b);
            if (bt >= cycle) continue;
            // Counts the burst times before each end of the step; the difference is how often the
            // burst fires. With cycle 5, time 1 and a step from 5.9 to 6.1, k0 = 1 and k1 = 2, so
            // it fires once. The half-open range keeps a burst on a step boundary from firing
            // twice.
            double k0 = std::max(0.0, std::ceil((prev - bt) / cycle));
            double k1 = std::max(0.0, std::ceil((next - bt) / cycle));
            burstCount += (k1 - k0) * std::max(0, b.count);
        }
    } else {
        // Only the part of the step inside the cycle emits: from 4.95 to 5.05 with duration 5,
        // that is 0.05 s.
        emitSeconds = std::max(0.0, std::min(next, cycle) - prev);
        for (const ParticleBurst& b : emission.bursts) {
            double bt = burstTime(b);
            if (bt < cycle && prev <= bt && bt < next) burstCount += std::max(0, b.count);
        }
        // Only the flag changes, so the particles due in this last step are still emitted below.
        if (next >= cycle) emitting_ = false;
    }
    // Nothing accumulates while disabled, so enabling emission later releases no backlog.
    if (!emission.enabled) return;
    accumulator_ += static_cast<double>(emission.rateOverTime) * emitSeconds;
    // Carries the fraction over: a rate of 10 at 60 steps per second adds about 0.167, one
    // particle every six steps. The small bias catches sums that round to just under a whole
    // number, and the max below removes the tiny negative rest it can leave.
    double whole = std::floor(accumulator_ + 1e-9);
    accumulator_ = std::max(0.0, accumulator_ - whole);
    emit(whole + burstCount);
}

void ParticleSystem::emit(double count) {
    double room = static_cast<double>(maxParticles) - static_cast<double>(particles_.size());
    // Clamped as a double, so a huge count cannot overflow the int. With 990 of 1000 alive, a
    // burst of 30 emits 10 and the rest are dropped. Room is negative when maxParticles falls
    // below the live count, which gives 0.
    int n = static_cast<int>(std::max(0.0, std::min(count, room)));
    for (int i = 0; i < n; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    Vec3 pos, dir;
    float u = random_.value(), v = random_.value();
    float theta = v * 2 * math::kPi;
    float c = std::cos(theta), s = std::sin(theta);
    switch (shape.type) {
        case ParticleShapeType::Cone: {
            // The square root spreads points evenly over the disc's area: u = 0.25 gives r = 0.5,
            // and half the radius holds a quarter of the area.
            float r = std::sqrt(u);
            // The tilt grows with distance from the centre: at angle 25 and r = 0.5 it is 12.5
            // degrees, and the centre goes straight along +z.
            float spread = std::min(shape.angle, 90.f) * math::kDeg2Rad * r;
            pos = {c * r * shape.radius, s * r * shape.radius, 0};
            dir = {std::sin(spread) * c, std::sin(spread) * s, std::cos(spread)};
            break;
        }
        case ParticleShapeType::Circle: {
            float r = std::sqrt(u);
            pos = {c * r * shape.radius, s * r * shape.radius, 0};
            dir = {c, s, 0};
            break;
        }
        case ParticleShapeType::Point: {
            // An even z in -1..1 with an even angle covers the sphere uniformly; the max guards
            // the root against rounding.
            float z = 2 * u - 1, ring = std::sqrt(std::max(0.f, 1 - z * z));
            dir = {ring * c, ring * s, z};
            break;
        }
    }
    Particle p;
    p.lifetime = random_.range(startLifetime.min, startLifetime.max);
    float speed = random_.range(startSpeed.min, startSpeed.max);
    p.size = random_.range(startSize.min, startSize.max);
    p.color = lerp(startColor.min, startColor.max, random_.value());
    // Checked after the random draws, so a dropped particle uses up the same draws as a kept one.
    if (!(p.lifetime > 0)) return;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().toWorldPoint(pos);
        p.velocity = transform().toWorldDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Starts at age 0 and first moves in the next step, since this step's motion is already done.
    particles_.push_back(p);
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().toWorldPoint(p.position);
}

Color ParticleSystem::currentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    return p.color * colorOverLifetime.color.evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1.f);
}

// The ratio stays below 1 for live particles because simulate removes them once age reaches
// lifetime.
float ParticleSystem::currentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    return p.size * sizeOverLifetime.size.evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1.f);
}

}  // namespace engine
