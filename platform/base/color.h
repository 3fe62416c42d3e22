/*
 * Holds colours in two forms, floats for arithmetic and bytes for compact storage, and converts
 * between them. Float arithmetic may leave [0, 1]; channels are clamped only on the way to bytes.
 * A byte colour turned to floats and back gives the same bytes.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Linear colour of four floats, unclamped.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    // Alpha defaults to opaque here, while a default-constructed Color is fully transparent black.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is multiplied too, so tinting with an alpha of 0.5 halves the alpha.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Exact comparison; use approxEqual for computed values.
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

// t clamped to [0, 1].
constexpr Color lerp(const Color& a, const Color& b, float t) {
    // A NaN t fails the first test and becomes 0, giving a.
    t = t > 0 ? (t < 1 ? t : 1.f) : 0.f;
    return a + (b - a) * t;
}
// A t outside [0, 1] runs past the ends: t = 2 gives 2b - a.
constexpr Color lerpFree(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

inline bool approxEqual(const Color& x, const Color& y, float eps = 1e-5f) {
    return std::fabs(x.r - y.r) <= eps && std::fabs(x.g - y.g) <= eps && std::fabs(x.b - y.b) <= eps &&
           std::fabs(x.a - y.a) <= eps;
}

// Colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1] (NaN as 0), times 255, halves rounded up.
    explicit Color32(const Color& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

    constexpr Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    constexpr bool operator==(const Color32&) const = default;

    static uint8_t toByte(float v) {
        // Clamping must come before the cast, since converting an out-of-range float to uint8_t is
        // undefined.
        float c = v > 0 ? (v < 1 ? v : 1.f) : 0.f;
        // 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(std::floor(c * 255.f + 0.5f));
    }
};

}  // namespace engine
