#pragma once

#include "platform/base/quat.h"
#include "platform/base/vec.h"

namespace engine {

// 4x4 matrix, column-major: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 fromTRS(const Vec3& t, const Quat& r, const Vec3& s);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 multiplyPoint(const Vec3& p) const;
    Vec3 multiplyVector(const Vec3& v) const;
    Mat4 transpose() const;
    // Inverse of an affine matrix; an axis of zero scale maps to 0 instead of infinity.
    Mat4 inverseAffine() const;
    bool operator==(const Mat4& o) const;
};

}  // namespace engine
