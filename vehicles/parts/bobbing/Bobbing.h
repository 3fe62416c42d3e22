#pragma once

#include <cmath>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"

namespace engine {
class Body2D;
class TrailRenderer;
}  // namespace engine

namespace game::bobbing {

// The fraction of the remaining difference a speed-driven value moves each frame.
inline constexpr float kSmoothing = 0.05f;

inline float smooth(float current, float target) { return engine::lerp(current, target, kSmoothing); }

// Advances a phase in degrees; it loses 360 when above 360 (or, with wrapAtExactly, when it reaches 360).
inline float advance(float phase, float step, bool wrapAtExactly = false) {
    phase += step;
    if (wrapAtExactly ? phase >= 360 : phase > 360) phase -= 360;
    return phase;
}

inline float sinDegrees(float degrees) { return std::sin(degrees * engine::math::kPi / 180); }

// Half the height between two markers, in their parents' space.
inline float amplitude(const engine::SceneObject& min, const engine::SceneObject& max) {
    return (max.transform().localPosition().y - min.transform().localPosition().y) * 0.5f;
}

// A row of lights bobbing with their own phases and one amplitude, between two height markers.
struct LightRow {
    // Each light's base point: its own local x and z, the markers' middle height; moves it there.
    static std::vector<engine::Vec3> bases(const std::vector<engine::Ref<engine::SceneObject>>& lights,
                                           const engine::SceneObject& min, float amplitude);
    // Advances every phase by step degrees and moves each light; only indices present in all three lists.
    static void step(const std::vector<engine::Ref<engine::SceneObject>>& lights, std::vector<float>& timers,
                     const std::vector<engine::Vec3>& bases, float amplitude, float step);
};

// A speed trail: grows towards its maxima while the car is faster than 5 units per second, else shrinks to
// nothing. With no car the targets keep their values; a car without a body is not fast.
struct SpeedTrail {
    float targetWidth = 0;
    float targetTime = 0;

    // hasCar: a car is read this frame; body: its CarBody (may be null).
    void step(engine::TrailRenderer& trail, bool hasCar, const engine::Body2D* body, float maxWidth,
              float maxTime, float lerpSpeedWidth, float lerpSpeedTime);
};

}  // namespace game::bobbing
