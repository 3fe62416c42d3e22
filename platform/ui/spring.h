#pragma once

#include "platform/base/vec.h"

namespace engine::ui {

// Decays velocity by the factor (1 - strength / 1000) per millisecond over dt (capped at 1 s) and returns
// the distance covered meanwhile (the integral of the decaying velocity). The velocity is left decayed.
// A strength of 1000 or more stops at once; 0 or less keeps the velocity.
Vec3 springDampen(Vec3& velocity, float strength, float dt);
Vec2 springDampen(Vec2& velocity, float strength, float dt);

// from + (to - from) * (1 - e^(-strength * dt)).
float springLerp(float from, float to, float strength, float dt);
Vec3 springLerp(const Vec3& from, const Vec3& to, float strength, float dt);

}  // namespace engine::ui
