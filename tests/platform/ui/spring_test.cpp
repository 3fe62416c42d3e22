/*
 * Checks the two spring functions against closed formulas. springDampen slows a velocity in place
 * by the factor 1 - strength / 1000 per millisecond and returns the distance covered; springLerp
 * covers the share 1 - e^(-strength * dt) of the way to a target. Times are in seconds.
 */
#include "platform/ui/spring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

// The closed form: v * (f^(1000 dt) - 1) / (1000 ln f) with f = 1 - strength / 1000.
float expectedDistance(float v, float strength, float dt) {
    // A speed of 1000 at strength 9 over one second gives f = 0.991 and a distance of about 110.6.
    // Strength 0 makes ln f zero, so the formula cannot serve for that case.
    double f = 1.0 - strength / 1000.0;
    return static_cast<float>(v * (std::pow(f, 1000.0 * dt) - 1.0) / (1000.0 * std::log(f)));
}

TEST(SpringDampen, DistanceIsTheIntegralOfTheDecay) {
    struct Case {
        float strength, dt;
    };
    for (Case c : {Case{9, 2}, Case{9, 0.016f}, Case{13, 0.5f}, Case{100, 0.1f}}) {
        Vec3 v{1000, -200, 0};
        Vec3 moved = springDampen(v, c.strength, c.dt);
        EXPECT_NEAR(moved.x, expectedDistance(1000, c.strength, std::min(c.dt, 1.f)), 1e-2f) << c.strength;
        EXPECT_NEAR(moved.y, expectedDistance(-200, c.strength, std::min(c.dt, 1.f)), 1e-2f) << c.strength;
        EXPECT_NEAR(v.x, 1000 * std::pow(1 - c.strength / 1000, 1000 * std::min(c.dt, 1.f)), 1e-2f);
    }
}

TEST(SpringDampen, StepsAddUpToOneLongStep) {
    Vec3 a{800, 0, 0}, b{800, 0, 0};
    float stepped = 0;
    // 1/60 s is 16.67 ms, so the sums agree only if fractions of a millisecond count.
    for (int i = 0; i < 60; ++i) stepped += springDampen(a, 9, 1.f / 60).x;
    float once = springDampen(b, 9, 1).x;
    EXPECT_NEAR(stepped, once, 1e-2f);
    EXPECT_NEAR(a.x, b.x, 1e-3f);
}

TEST(SpringDampen, EdgeStrengthsAndLongSteps) {
    Vec3 v{100, 0, 0};
    EXPECT_EQ(springDampen(v, 1000, 0.5f).x, 0);  // stops at once
    EXPECT_EQ(v.x, 0);
    v = {100, 0, 0};
    EXPECT_FLOAT_EQ(springDampen(v, 0, 0.5f).x, 50);  // no decay
    EXPECT_FLOAT_EQ(v.x, 100);
    Vec3 p{100, 0, 0}, q{100, 0, 0};
    EXPECT_FLOAT_EQ(springDampen(p, 9, 5).x, springDampen(q, 9, 1).x);  // dt capped at 1 s
    Vec3 z{100, 0, 0};
    // A negative time moves nothing.
    EXPECT_EQ(springDampen(z, 9, -1).x, 0);
}

TEST(SpringLerp, FollowsTheExponential) {
    // 13 x 0.1 = 1.3, so about 7.27 of the 10 is covered.
    EXPECT_NEAR(springLerp(0.f, 10.f, 13, 0.1f), 10 * (1 - std::exp(-1.3f)), 1e-5f);
    EXPECT_FLOAT_EQ(springLerp(3.f, 10.f, 13, 0), 3);
    Vec3 a = springLerp(Vec3{0, 0, 0}, Vec3{10, -10, 0}, 8, 0.25f);
    EXPECT_NEAR(a.x, 10 * (1 - std::exp(-2.f)), 1e-4f);
    EXPECT_NEAR(a.y, -10 * (1 - std::exp(-2.f)), 1e-4f);
}

}  // namespace
}  // namespace engine::ui
