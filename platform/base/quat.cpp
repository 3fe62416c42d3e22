/*
 * Builds rotations from axes, angles and directions, composes and blends them, and reads Euler
 * angles back. A zero axis or direction, or a quaternion that cannot be normalised, falls back to
 * the identity. Since q and -q are the same rotation, comparisons and blends settle the sign of
 * the dot product first. Products and rotate rely on unit length without checking it.
 */
#include "platform/base/quat.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// fmod keeps the sign of its input, so -30 needs the added 360 to become 330. A tiny negative
// value rounds up to 360 itself, which the last test turns into 0.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f) r = 0;
    return r;
}
float clampUnit(float v) { return v < -1 ? -1.f : (v > 1 ? 1.f : v); }
}  // namespace

Quat Quat::fromAxisAngle(const Vec3& axis, float degrees) {
    Vec3 n = axis.normalized();
    if (n == Vec3{}) return {};
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return Quat{n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::fromEuler(float xDeg, float yDeg, float zDeg) {
    return fromAxisAngle({0, 1, 0}, yDeg) * fromAxisAngle({1, 0, 0}, xDeg) * fromAxisAngle({0, 0, 1}, zDeg);
}

Quat Quat::between(const Vec3& a, const Vec3& b) {
    Vec3 u = a.normalized(), v = b.normalized();
    if (u == Vec3{} || v == Vec3{}) return {};
    float d = dot(u, v);
    // Opposite directions have a vanishing cross product, so any axis perpendicular to u serves
    // for the half turn; y replaces x when u lies along x.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3{1, 0, 0}, u);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3{0, 1, 0}, u);
        return fromAxisAngle(axis, 180.f);
    }
    Vec3 c = cross(u, v);
    // This points along the half-angle quaternion without trigonometry: at 90 degrees the cross
    // has length 1 and w is 1, which normalise to 0.707 each, the sine and cosine of 45.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f == Vec3{}) return {};
    Vec3 r = cross(up.normalized(), f);
    // Here up is zero or parallel to f and fixes no roll, so the shortest arc from +z is used.
    if (r.length() < 1e-5f) return between({0, 0, 1}, f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The trace is 4 * w * w - 1, which makes s equal to 4w. Otherwise w may be near 0, so the
    // other branches divide by four times the largest of x, y and z.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// The result applies o first, then this; swapping the operands changes the rotation.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(const Vec3& v) const {
    Vec3 q{x, y, z};
    Vec3 t = cross(q, v) * 2.f;
    return v + t * w + cross(q, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // The negated test also catches a NaN length.
    if (!(l > 1e-12f) || !std::isfinite(l)) return {};
    return {x / l, y / l, z / l, w / l};
}

namespace {
// sin of the x angle (it tells the gimbal lock) and the z angle in radians, shared by toEuler and eulerZ.
float sineX(const Quat& q) {
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    return clampUnit(-r12);
}
// True within about 0.26 degrees of x = +-90, where cos x is too small for the usual atan2
// arguments.
bool gimbalLock(float sx) { return !(std::fabs(sx) < 0.99999f); }
float angleZ(const Quat& q, float sx) {
    // At the gimbal lock z is folded into y.
    return gimbalLock(sx) ? 0.f : std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
}
}  // namespace

Vec3 Quat::toEuler() const {
    Quat q = normalized();
    float sx = sineX(q);
    float ex = std::asin(sx);
    // At the lock y and z turn about the same axis, so with z taken as 0, y carries the whole
    // turn.
    float ey = gimbalLock(sx) ? std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z))
                              : std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(angleZ(q, sx) * kRad2Deg)};
}

float Quat::eulerZ() const {
    Quat q = normalized();
    // Sharing sineX and angleZ with toEuler is what keeps the two results identical.
    return wrap360(angleZ(q, sineX(q)) * kRad2Deg);
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angle(const Quat& a, const Quat& b) {
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return 2 * std::acos(clampUnit(d)) * kRad2Deg;
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = t < 0 ? 0.f : (t > 1 ? 1.f : t);
    float s = dot(a, b) < 0 ? -1.f : 1.f;
    return Quat{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                a.w + (b.w * s - a.w) * t}
        .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = t < 0 ? 0.f : (t > 1 ? 1.f : t);
    Quat qa = a.normalized(), qb = b.normalized();
    float d = dot(qa, qb);
    if (d < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    // Close rotations make sin(th) nearly 0, a poor divisor, and lerp is practically the same
    // there.
    if (d > 0.9995f) return lerp(qa, qb, t);
    float th = std::acos(clampUnit(d));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb}
        .normalized();
}

bool approxEqual(const Quat& a, const Quat& b, float eps) {
    // eps bounds the cosine of half the angle, not degrees: 1e-4 accepts rotations up to about 1.6
    // degrees apart.
    return std::fabs(std::fabs(dot(a.normalized(), b.normalized())) - 1.f) <= eps;
}

}  // namespace engine
