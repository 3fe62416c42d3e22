/*
 * Builds, combines and inverts 4x4 transforms stored column by column and applied to column
 * vectors. The first three columns hold the transformed axes, and m[12] to m[14] hold the
 * translation. Point and vector transforms and the inverse ignore the bottom row, so they suit
 * affine matrices and not projections.
 */
#include "platform/base/mat4.h"

#include <cmath>

namespace engine {

// Scale applies first, then rotation, then translation: with s = (2, 1, 1), no rotation and t =
// (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
Mat4 Mat4::fromTRS(const Vec3& t, const Quat& r, const Vec3& s) {
    // A quaternion that is not of unit length would otherwise add scale of its own.
    Quat q = r.normalized();
    Vec3 cx = q.rotate({s.x, 0, 0});
    Vec3 cy = q.rotate({0, s.y, 0});
    Vec3 cz = q.rotate({0, 0, s.z});
    Mat4 out;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// The right-hand matrix acts first: (A * B) applied to p is A applied to B applied to p.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Treats p as having w = 1, so the translation is added; there is no divide by w.
Vec3 Mat4::multiplyPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Treats v as having w = 0, so directions and offsets are not translated.
Vec3 Mat4::multiplyVector(const Vec3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::transpose() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
    return r;
}

Mat4 Mat4::inverseAffine() const {
    // Upper 3x3 block A; inverse of [A t] is [A^-1, -A^-1 t].
    float a00 = at(0, 0), a01 = at(0, 1), a02 = at(0, 2);
    float a10 = at(1, 0), a11 = at(1, 1), a12 = at(1, 2);
    float a20 = at(2, 0), a21 = at(2, 1), a22 = at(2, 2);
    // These cofactors are already transposed: c01 belongs in row 0, column 1 of the inverse.
    float c00 = a11 * a22 - a12 * a21, c01 = a02 * a21 - a01 * a22, c02 = a01 * a12 - a02 * a11;
    float c10 = a12 * a20 - a10 * a22, c11 = a00 * a22 - a02 * a20, c12 = a02 * a10 - a00 * a12;
    float c20 = a10 * a21 - a11 * a20, c21 = a01 * a20 - a00 * a21, c22 = a00 * a11 - a01 * a10;
    float det = a00 * c00 + a01 * c10 + a02 * c20;
    Mat4 r;
    // Tiny scales can land in the fallback too: a uniform 0.00005 has a determinant of about
    // 1.25e-13. While the columns are perpendicular, the fallback gives the true inverse anyway.
    if (std::fabs(det) > 1e-12f && std::isfinite(det)) {
        float inv = 1.f / det;
        r.at(0, 0) = c00 * inv, r.at(0, 1) = c01 * inv, r.at(0, 2) = c02 * inv;
        r.at(1, 0) = c10 * inv, r.at(1, 1) = c11 * inv, r.at(1, 2) = c12 * inv;
        r.at(2, 0) = c20 * inv, r.at(2, 1) = c21 * inv, r.at(2, 2) = c22 * inv;
    } else {
        // Singular (a zero-scale axis): each column maps back along itself, a zero column to 0.
        for (int c = 0; c < 3; ++c) {
            Vec3 col{at(0, c), at(1, c), at(2, c)};
            float l2 = col.sqrLength();
            // Column (2, 0, 0) has l2 = 4 and gives the row (0.5, 0, 0), which takes 2 back to 1.
            Vec3 row = l2 > 1e-20f ? col / l2 : Vec3{};
            r.at(c, 0) = row.x, r.at(c, 1) = row.y, r.at(c, 2) = row.z;
        }
    }
    Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Needs the finished 3x3 block. With a scale of 2 and a translation of 6, the inverse
    // translation is -3.
    Vec3 it = r.multiplyVector(t);
    r.at(0, 3) = -it.x, r.at(1, 3) = -it.y, r.at(2, 3) = -it.z;
    r.at(3, 0) = 0, r.at(3, 1) = 0, r.at(3, 2) = 0, r.at(3, 3) = 1;
    return r;
}

// Exact, element by element: a matrix holding NaN is not equal even to itself.
bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

}  // namespace engine
