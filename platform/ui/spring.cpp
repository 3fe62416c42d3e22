/*
 * Closed-form decay and easing steps for UI motion, computed from dt so that the result hardly
 * depends on how time is cut into frames.
 */
#include "platform/ui/spring.h"

#include <cmath>

namespace engine::ui {
namespace {

// Displacement per unit of starting velocity, and the factor the velocity keeps.
void dampenFactors(float strength, float dt, float& distance, float& keep) {
    dt = dt > 1.f ? 1.f : (dt > 0 ? dt : 0.f);
    // Strength 0 would make the logarithm 0 and the division below 0/0.
    if (!(strength > 0)) {
        distance = dt;
        keep = 1;
        return;
    }
    // From 1000 on the logarithm has no finite value.
    if (strength >= 1000) {
        distance = 0;
        keep = 0;
        return;
    }
    double perMs = std::log(1.0 - strength / 1000.0);  // < 0
    // For strength 9 and dt 0.1, k is about 0.405 and distance about 0.066: a velocity of 1000
    // moves 66 units and keeps 405.
    double k = std::exp(perMs * 1000.0 * dt);
    distance = static_cast<float>((k - 1.0) / (perMs * 1000.0));
    keep = static_cast<float>(k);
}

}  // namespace

Vec3 springDampen(Vec3& velocity, float strength, float dt) {
    float distance, keep;
    dampenFactors(strength, dt, distance, keep);
    Vec3 moved = velocity * distance;
    velocity *= keep;
    return moved;
}

Vec2 springDampen(Vec2& velocity, float strength, float dt) {
    Vec3 v = velocity;
    Vec3 moved = springDampen(v, strength, dt);
    velocity = v.xy();
    return moved.xy();
}

float springLerp(float from, float to, float strength, float dt) {
    if (!(dt > 0) || !(strength > 0)) return from;
    return from + (to - from) * (1.f - std::exp(-strength * dt));
}

Vec3 springLerp(const Vec3& from, const Vec3& to, float strength, float dt) {
    if (!(dt > 0) || !(strength > 0)) return from;
    return from + (to - from) * (1.f - std::exp(-strength * dt));
}

}  // namespace engine::ui
