/*
 * Small float vectors with value semantics, plus free functions for products, interpolation,
 * projection, angles and comparison. The templates work on any of the three vector types, since
 * they rely only on shared operators, length() and dot. Near-zero lengths are handled by returning
 * zero rather than dividing, and other code here, such as the quaternion builders and the plane
 * factory, tests for that exact zero vector.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Lengths below this count as zero: normalising or measuring angles of them gives 0.
inline constexpr float kVecEpsilon = 1e-5f;

// Declared early because Vec2 has a constructor from Vec3; its body follows once Vec3 is complete.
struct Vec3;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because it drops z, while the way from Vec2 to Vec3 loses nothing and is implicit.
    explicit constexpr Vec2(const Vec3& v);

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison: 0 equals -0, and a NaN component makes a vector unequal even to itself.
    // Use approxEqual for computed values.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Needs no square root, so it can run at compile time; compare it with squared limits.
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const {
        float l = length();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test, so NaN passes
        // through into the result.
        return l < kVecEpsilon ? Vec2{} : Vec2{x / l, y / l};
    }
    // A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1).
    constexpr Vec2 perpendicular() const { return {-y, x}; }

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 right() { return {1, 0}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: Vec2 -> Vec3 with z = 0 is implicit

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        // Callers detect a missing direction by comparing the result with Vec3{}, so short input
        // must give exactly zero.
        return l < kVecEpsilon ? Vec3{} : Vec3{x / l, y / l, z / l};
    }
    constexpr Vec2 xy() const { return {x, y}; }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vec4&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    constexpr float sqrLength() const { return x * x + y * y + z * z + w * w; }
    Vec4 normalized() const {
        float l = length();
        return l < kVecEpsilon ? Vec4{} : Vec4{x / l, y / l, z / l, w / l};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// 2D cross product: the z of the 3D cross of (a, 0) and (b, 0).
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Swapping the operands flips the sign: x cross y is +z, and y cross x is -z. Parallel vectors
// give zero.
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class V>
float length(const V& v) {
    return v.length();
}
template <class V>
constexpr float sqrLength(const V& v) {
    return v.sqrLength();
}
template <class V>
float distance(const V& a, const V& b) {
    return (a - b).length();
}

// Linear interpolation with t clamped to [0, 1]; lerpFree does not clamp.
template <class V>
constexpr V lerpFree(const V& a, const V& b, float t) {
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    return a + (b - a) * t;
}
template <class V>
constexpr V lerp(const V& a, const V& b, float t) {
    return lerpFree(a, b, t < 0 ? 0.f : (t > 1 ? 1.f : t));
}
// Moves a towards b by at most maxStep.
template <class V>
V stepTowards(const V& a, const V& b, float maxStep) {
    V d = b - a;
    float l = d.length();
    // Returning b itself makes repeated steps land on it exactly instead of overshooting. The zero
    // test guards the division when maxStep is negative. From (0, 0) towards (3, 4) with maxStep
    // 2, l is 5 and the result is (1.2, 1.6).
    if (l <= maxStep || l == 0) return b;
    return a + d / l * maxStep;
}

// Component-wise product, kept as a named function because the vectors have no operator for it.
constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec4 scale(const Vec4& a, const Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

// The normal must have unit length, but its side does not matter since its sign cancels. For dir
// (1, -1) and normal (0, 1) the dot is -1 and the result is (1, 1).
template <class V>
constexpr V reflect(const V& dir, const V& normal) {
    return dir - normal * (2 * dot(dir, normal));
}
template <class V>
constexpr V project(const V& v, const V& onto) {
    float s = dot(onto, onto);
    // Dividing by the squared length lets onto have any length, and is why the epsilon is squared
    // too. Projecting (3, 4) onto (2, 0) gives s = 4, a dot of 6 and the result (3, 0).
    return s < kVecEpsilon * kVecEpsilon ? V{} : onto * (dot(v, onto) / s);
}

constexpr Vec2 min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
constexpr Vec2 max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
constexpr Vec3 min(const Vec3& a, const Vec3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vec3 max(const Vec3& a, const Vec3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

template <class V>
V clampLength(const V& v, float maxLength) {
    float l = v.length();
    // Scales without changing direction: (6, 8) limited to 5 is halved to (3, 4). Vectors within
    // the limit come back unchanged.
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// the default eps accepts only equal values there; pass a larger one for big coordinates. NaN
// never compares as equal.
inline bool approxEqual(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
inline bool approxEqual(Vec2 a, Vec2 b, float eps = 1e-5f) {
    return approxEqual(a.x, b.x, eps) && approxEqual(a.y, b.y, eps);
}
// Each component is tested on its own, so the distance between accepted vectors can be somewhat
// larger than eps.
inline bool approxEqual(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
    return approxEqual(a.x, b.x, eps) && approxEqual(a.y, b.y, eps) && approxEqual(a.z, b.z, eps);
}
inline bool approxEqual(const Vec4& a, const Vec4& b, float eps = 1e-5f) {
    return approxEqual(a.x, b.x, eps) && approxEqual(a.y, b.y, eps) && approxEqual(a.z, b.z, eps) &&
           approxEqual(a.w, b.w, eps);
}

inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
template <class V>
float angle(const V& a, const V& b) {
    float la = a.length(), lb = b.length();
    if (la < kVecEpsilon || lb < kVecEpsilon) return 0;
    float c = dot(a, b) / (la * lb);
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    c = c < -1 ? -1.f : (c > 1 ? 1.f : c);
    return std::acos(c) * 57.29577951308232f;
}
// Angle from a to b in degrees, positive counter-clockwise.
inline float signedAngle(Vec2 a, Vec2 b) {
    // From (0, 1) to (1, 0) the cross is -1, so the result is -90. Exactly opposite vectors have a
    // cross of 0 and give +180.
    float u = angle(a, b);
    return cross(a, b) < 0 ? -u : u;
}

}  // namespace engine
