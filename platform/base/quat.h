#pragma once

#include "platform/base/vec.h"

namespace engine {

// Unit quaternion for rotations. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat fromAxisAngle(const Vec3& axis, float degrees);
    // Ry(y) * Rx(x) * Rz(z).
    static Quat fromEuler(float xDeg, float yDeg, float zDeg);
    static Quat fromEuler(const Vec3& e) { return fromEuler(e.x, e.y, e.z); }
    // Shortest arc turning direction a onto direction b.
    static Quat between(const Vec3& a, const Vec3& b);
    // +z along forward, +y as near to up as possible.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const { return rotate(v); }
    Vec3 rotate(const Vec3& v) const;
    constexpr bool operator==(const Quat&) const = default;

    Quat inverse() const { return Quat{-x, -y, -z, w}.normalized(); }
    // Unit length; a zero (or non-finite) quaternion reads as identity.
    Quat normalized() const;
    // Euler angles in degrees, each in [0, 360), in the fromEuler convention.
    Vec3 toEuler() const;
    // toEuler().z, bit for bit, without the other two angles.
    float eulerZ() const;
};

float dot(const Quat& a, const Quat& b);
// Angle between two rotations in degrees.
float angle(const Quat& a, const Quat& b);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat lerp(const Quat& a, const Quat& b, float t);
bool approxEqual(const Quat& a, const Quat& b, float eps = 1e-4f);

}  // namespace engine
