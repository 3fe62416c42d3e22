/*
 * Checks the vector, quaternion and matrix math mostly at its edges: near-zero lengths, parallel
 * directions, the poles of the Euler angles and zero scale. Rotations and matrices are mostly
 * judged by where they send known vectors, so those checks do not depend on how a rotation is
 * stored. Fallback results such as the identity quaternion are compared exactly, while computed
 * ones get a tolerance. Angles are in degrees, and the cases share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/mat4.h"
#include "platform/base/quat.h"
#include "platform/base/vec.h"

namespace engine {
namespace {

// The cutoff applies to the length, not to single components: (5e-6, 5e-6, 5e-6) has length about
// 8.7e-6 and gives zero, while 2e-5 already gives a unit vector.
TEST(VecTest, NormalizedIsZeroBelowTheThreshold) {
    struct Row {
        Vec3 v;
        Vec3 expected;
    };
    for (const Row& r : {Row{{9e-6f, 0, 0}, {}}, Row{{0, 0, 0}, {}}, Row{{5e-6f, 5e-6f, 5e-6f}, {}},
                         Row{{2e-5f, 0, 0}, {1, 0, 0}}, Row{{0, -3, 4}, {0, -0.6f, 0.8f}}}) {
        SCOPED_TRACE(testing::Message() << r.v.x << "," << r.v.y << "," << r.v.z);
        EXPECT_TRUE(approxEqual(r.v.normalized(), r.expected));
    }
    EXPECT_EQ(Vec2(8e-6f, 0).normalized(), Vec2{});
    EXPECT_EQ(Vec2(0, 2e-5f).normalized(), Vec2(0, 1));
    EXPECT_EQ(Vec4(0, 0, 0, 8e-6f).normalized(), Vec4{});
}

TEST(VecTest, AngleEdges) {
    struct Row {
        Vec3 a, b;
        float degrees;
    };
    // The last two rows fix the convention that an angle with a near-zero vector is 0, even for
    // (1e-6, 0, 0) against +y, where the directions alone would say 90.
    for (const Row& r : {Row{{1, 0, 0}, {0, 1, 0}, 90}, Row{{1, 0, 0}, {-2, 0, 0}, 180},
                         Row{{0.3f, 0.7f, 0.1f}, {0.9f, 2.1f, 0.3f}, 0},  // parallel: cosine may round past 1
                         Row{{1e-6f, 0, 0}, {0, 1, 0}, 0}, Row{{1, 2, 3}, {}, 0}}) {
        float got = angle(r.a, r.b);
        EXPECT_FALSE(std::isnan(got));
        // The tolerance is wide because acos is steep near 1: a cosine too small by 6e-8 already
        // reads as about 0.02 degrees.
        EXPECT_NEAR(got, r.degrees, 0.05f);
    }
    // Counterclockwise is positive: from +x to +y is 90, from +x to -y is -90.
    EXPECT_NEAR(signedAngle({1, 0}, {0, 1}), 90.f, 1e-3f);
    EXPECT_NEAR(signedAngle({1, 0}, {0, -1}), -90.f, 1e-3f);
    EXPECT_EQ(signedAngle({0, 0}, {0, -1}), 0.f);
}

TEST(QuatTest, LookRotationAimsPlusZAlongForward) {
    const Vec3 up{0, 1, 0};
    for (Vec3 f : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{3, 4, 0}, Vec3{-1, -2, 0.5f},
                   Vec3{0.5f, 0.2f, -1}}) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y << "," << f.z);
        Quat q = Quat::lookRotation(f, up);
        EXPECT_TRUE(approxEqual(q.rotate({0, 0, 1}), f.normalized(), 1e-5f));
        Vec3 y = q.rotate({0, 1, 0});
        // Together the three checks on y pin down the roll, which the forward check leaves open.
        // For f = (3, 4, 0) forward is (0.6, 0.8, 0), and y must be (-0.8, 0.6, 0); its negative
        // would pass both dot products, so the sign test is needed.
        EXPECT_NEAR(dot(y, f.normalized()), 0.f, 1e-5f);
        // +y is up projected off forward: it has no sideways part and leans up.
        EXPECT_NEAR(dot(y, cross(up, f).normalized()), 0.f, 1e-5f);
        EXPECT_GT(y.y, 0.f);
    }
    EXPECT_EQ(Quat::lookRotation({0, 0, 1}), Quat::identity());
}

TEST(QuatTest, LookRotationEdgeCases) {
    EXPECT_EQ(Quat::lookRotation({0, 0, 0}), Quat::identity());
    // A forward this short has no usable direction and is treated like zero.
    EXPECT_EQ(Quat::lookRotation({1e-7f, 0, 0}), Quat::identity());
    // Forward parallel to up: the shortest arc from +z.
    for (Vec3 f : {Vec3{0, 1, 0}, Vec3{0, -5, 0}}) {
        Quat q = Quat::lookRotation(f);
        EXPECT_TRUE(approxEqual(q, Quat::between({0, 0, 1}, f)));
        EXPECT_TRUE(approxEqual(q.rotate({0, 0, 1}), f.normalized(), 1e-5f));
        EXPECT_NEAR(angle(q, Quat::identity()), 90.f, 1e-3f);
    }
}

TEST(QuatTest, FromEulerIsYThenXThenZ) {
    Quat q = Quat::fromEuler(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product turns by z, then x, then y.
    Quat expected = Quat::fromAxisAngle({0, 1, 0}, 40) * Quat::fromAxisAngle({1, 0, 0}, 30) *
                    Quat::fromAxisAngle({0, 0, 1}, 50);
    EXPECT_TRUE(approxEqual(q, expected));
    // z applies first: (1,0,0) turns to +y by z, then x = 90 tips +y to +z.
    EXPECT_TRUE(approxEqual(Quat::fromEuler(90, 0, 90).rotate({1, 0, 0}), Vec3{0, 0, 1}, 1e-5f));
}

// Compares with == instead of a tolerance, so eulerZ must reach the same float as toEuler, and a
// NaN from either would fail. The inputs include quaternions that are not unit length, the
// all-zero one, and pitches at and near the poles.
TEST(QuatTest, EulerZIsToEulerZBitForBit) {
    std::vector<Quat> cases = {Quat::identity(), Quat{0, 0, 0, 0}, Quat{0, 0, 2, 2},
                               Quat{0.1f, -0.2f, 0.3f, -0.9f}, Quat{0, 0, -0.6f, 0.8f}};
    for (Vec3 e : {Vec3{0, 0, 30}, Vec3{0, 0, 359.99f}, Vec3{0, 0, -45}, Vec3{10, 20, 30}, Vec3{90, 30, 40},
                   Vec3{-90, 0, 10}, Vec3{89.9f, 5, 170}, Vec3{300, 190, 271}})
        cases.push_back(Quat::fromEuler(e));
    for (const Quat& q : cases)
        EXPECT_EQ(q.eulerZ(), q.toEuler().z) << q.x << "," << q.y << "," << q.z << "," << q.w;
}

TEST(QuatTest, EulerRoundTrips) {
    // Each x here stays within 90 degrees of 0 or 360, where the angles can come back unchanged.
    // An x of 100 would not suit this list, since (100, 0, 0) is the same rotation as (80, 180,
    // 180).
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{300, 90, 270}, Vec3{45, 350, 5}, Vec3{80, 190, 359},
                   Vec3{275, 0.5f, 180}, Vec3{0, 0, 200}}) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = Quat::fromEuler(e).toEuler();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.f);
            EXPECT_LT(v, 360.f);
        }
        EXPECT_TRUE(approxEqual(back, e, 2e-3f)) << back.x << "," << back.y << "," << back.z;
    }
    // At the poles the angles are not unique, but the rotation survives and stays in range.
    for (Vec3 e : {Vec3{90, 30, 40}, Vec3{270, 10, 100}, Vec3{-90, 0, 0}}) {
        Quat q = Quat::fromEuler(e);
        Vec3 back = q.toEuler();
        // Compares rotations, not angles, because many y and z pairs describe the same rotation at
        // a pole.
        EXPECT_TRUE(approxEqual(Quat::fromEuler(back), q, 1e-4f));
        EXPECT_LT(back.y, 360.f);
    }
    Quat zeroed{0, 0, 0, 0};
    EXPECT_EQ(zeroed.normalized(), Quat::identity());
}

TEST(Mat4Test, InverseAffineUndoesTRS) {
    // The uneven scale matters: with a pure rotation, transposing the 3x3 part would already
    // invert it, and a missing division by the scale would go unnoticed.
    Mat4 m = Mat4::fromTRS({1, -2, 3}, Quat::fromEuler(20, 40, 60), {2, 0.5f, 3});
    Mat4 inv = m.inverseAffine();
    Vec3 p{0.3f, 7, -1};
    EXPECT_TRUE(approxEqual(inv.multiplyPoint(m.multiplyPoint(p)), p, 1e-4f));
    Mat4 id = inv * m;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Mat4::identity().m[i], 1e-5f);
}

// A matrix with a zero scale has no true inverse. The result must still be finite, sending
// flattened axes to 0 and inverting the rest.
TEST(Mat4Test, InverseAffineWithZeroScaleStaysFinite) {
    for (Vec3 s : {Vec3{2, 0, 1}, Vec3{0, 0, 1}, Vec3{0, 0, 0}, Vec3{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        Mat4 m = Mat4::fromTRS({4, 5, 6}, Quat::fromEuler(0, 0, 30), s);
        Mat4 inv = m.inverseAffine();
        for (float v : inv.m) EXPECT_TRUE(std::isfinite(v));
        // The translation still maps back to the origin, and kept axes still invert.
        EXPECT_TRUE(approxEqual(inv.multiplyPoint({4, 5, 6}), Vec3{}, 1e-5f));
        Vec3 local{1, 1, 1};
        // For s = (2, 0, 1) the y of (1, 1, 1) is lost on the way out, so the way back gives (1,
        // 0, 1).
        Vec3 kept = inv.multiplyPoint(m.multiplyPoint(local));
        EXPECT_TRUE(
            approxEqual(kept, Vec3{s.x != 0 ? 1.f : 0.f, s.y != 0 ? 1.f : 0.f, s.z != 0 ? 1.f : 0.f}, 1e-5f));
    }
}

}  // namespace
}  // namespace engine
