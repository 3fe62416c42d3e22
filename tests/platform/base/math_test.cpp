/*
 * Pins the edge behaviour of the scalar helpers: clamping, repetition, angles, rounding and
 * conversion to int. NaN, zero lengths and values outside the int range must give defined results.
 */
#include "platform/base/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::math {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathTest, ClampAndInverseLerpEdges) {
    EXPECT_EQ(clamp01(kNaN), 0.f);
    EXPECT_EQ(clamp01(-0.5f), 0.f);
    EXPECT_EQ(clamp01(1.5f), 1.f);
    EXPECT_EQ(clamp(7, 0, 5), 5);
    // Equal ends would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(inverseLerp(2.f, 2.f, 3.f), 0.f);
    EXPECT_FLOAT_EQ(inverseLerp(2.f, 4.f, 3.f), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(4.f, 2.f, 3.5f), 0.25f);
    // The factor is clamped, so lerp does not run past its ends.
    EXPECT_EQ(lerp(1.f, 3.f, 2.f), 3.f);
    EXPECT_EQ(lerp(1.f, 3.f, -1.f), 1.f);
}

TEST(MathTest, WrapBounceAndAngles) {
    struct Row {
        float t, length, wrapped, bounced;
    };
    // wrap repeats every length and bounce every two lengths. For t = 2.5 and length 2, wrap gives
    // 0.5, while bounce is on its way back at 4 - 2.5 = 1.5. A length of 0 gives 0 for both.
    for (Row r : {Row{0.f, 2.f, 0.f, 0.f}, Row{2.5f, 2.f, 0.5f, 1.5f}, Row{-0.5f, 2.f, 1.5f, 0.5f},
                  Row{5.f, 2.f, 1.f, 1.f}, Row{3.f, 0.f, 0.f, 0.f}}) {
        SCOPED_TRACE(testing::Message() << "t=" << r.t << " length=" << r.length);
        EXPECT_FLOAT_EQ(wrap(r.t, r.length), r.wrapped);
        EXPECT_FLOAT_EQ(bounce(r.t, r.length), r.bounced);
    }
    // In float, 1 - 1e-9 rounds to 1, yet the result must stay below the length.
    EXPECT_LT(wrap(-1e-9f, 1.f), 1.f);

    struct AngleRow {
        float a, b, diff;
    };
    // The difference takes the short way round: 10 to 350 is 340, which becomes -20. An exact half
    // turn comes out as +180.
    for (AngleRow r : {AngleRow{10, 30, 20}, AngleRow{350, 10, 20}, AngleRow{10, 350, -20},
                       AngleRow{0, 180, 180}, AngleRow{-720, 90, 90}, AngleRow{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << r.a << " -> " << r.b);
        float d = angleDiff(r.a, r.b);
        EXPECT_NEAR(d, r.diff, 1e-4f);
        EXPECT_GE(d, -180.f);
        EXPECT_LE(d, 180.f);
    }
    // The result is not wrapped back into 0 to 360, and the factor stops at 1, hence 370 at most.
    EXPECT_NEAR(lerpDegrees(350, 10, 0.5f), 360.f, 1e-4f);
    EXPECT_NEAR(lerpDegrees(350, 10, 2.f), 370.f, 1e-4f);
}

TEST(MathTest, SignAndRounding) {
    EXPECT_EQ(sign(0.f), 1.f);
    EXPECT_EQ(sign(-0.f), 1.f);
    EXPECT_EQ(sign(-3.f), -1.f);

    struct Row {
        float x, even;
        int floor, ceil;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    for (Row r : {Row{2.5f, 2, 2, 3}, Row{3.5f, 4, 3, 4}, Row{-2.5f, -2, -3, -2}, Row{-3.5f, -4, -4, -3},
                  Row{0.5f, 0, 0, 1}, Row{2.4f, 2, 2, 3}, Row{2.6f, 3, 2, 3}, Row{-0.2f, 0, -1, 0}}) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(roundHalfEven(r.x), r.even);
        EXPECT_EQ(floorInt(r.x), r.floor);
        EXPECT_EQ(ceilInt(r.x), r.ceil);
    }
}

TEST(MathTest, TruncIntGoesTowardZeroAndGivesZeroOutOfRange) {
    struct Row {
        double x;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Converting a double that does not fit into int is undefined in C++, so the range must be
    // checked first. The rows sit on both limits and one step beyond; 9.3e18 is also just too
    // large for 64 bits.
    for (Row r :
         {Row{2.9, 2}, Row{-2.9, -2}, Row{2147483647.0, 2147483647}, Row{-2147483648.0, -2147483647 - 1},
          Row{2147483648.0, 0}, Row{-2147483649.0, 0}, Row{1e19, 0}, Row{-1e19, 0}, Row{9.3e18, 0},
          Row{inf, 0}, Row{-inf, 0}, Row{std::nan(""), 0}}) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(truncInt(r.x), r.expected);
    }
    EXPECT_EQ(floorInt(kNaN), 0);
    EXPECT_EQ(ceilInt(1e12f), 0);
}

}  // namespace
}  // namespace engine::math
