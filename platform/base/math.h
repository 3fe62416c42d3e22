#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

template <class T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Clamps to [0, 1]; NaN gives 0.
constexpr float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.f) : 0.f; }

// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }

// a to b with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

// Repeats t over [0, length); 0 when length is not positive.
inline float wrap(float t, float length) {
    if (!(length > 0)) return 0;
    float r = t - std::floor(t / length) * length;
    return r >= length || r < 0 ? 0.f : r;
}

// Ping-pongs t between 0 and length.
inline float bounce(float t, float length) {
    if (!(length > 0)) return 0;
    return length - std::fabs(wrap(t, length * 2) - length);
}

// Shortest signed difference from angle a to angle b, in degrees, within [-180, 180].
inline float angleDiff(float a, float b) {
    float d = wrap(b - a, 360.f);
    return d > 180.f ? d - 360.f : d;
}

// Interpolates angles along the shortest way, t clamped to [0, 1].
inline float lerpDegrees(float a, float b, float t) { return a + angleDiff(a, b) * clamp01(t); }

constexpr float sign(float x) { return x >= 0 ? 1.f : -1.f; }

// Rounds to the nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
inline float roundHalfEven(float x) {
    float r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5f) r = 2.f * std::round(x * 0.5f);
    return r;
}

// Toward zero through 64 bits; values outside the int range, infinities and NaN give 0.
inline int truncInt(double x) {
    if (!(std::fabs(x) < 9223372036854775808.0)) return 0;
    int64_t v = static_cast<int64_t>(x);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(v);
}

// Floor and ceiling as int; out of range and NaN give 0, as truncInt does.
inline int floorInt(double x) { return truncInt(std::floor(x)); }
inline int ceilInt(double x) { return truncInt(std::ceil(x)); }

}  // namespace engine::math
