/*
 * Pins easing values and curve evaluation to numbers worked out by hand. Easing is a plain
 * function of a fraction from 0 to 1, while a curve interpolates between keys with tangents and
 * applies a wrap mode outside its key range. Both are checked through tables of inputs and
 * expected results, and the last test feeds a curve malformed keys, which are repaired when it is
 * evaluated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "anim_test_support.h"
#include "platform/anim/curve.h"
#include "platform/anim/ease.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Ease, ValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The middle values tell the formulas apart: OutQuint gives 1 - 0.5^5 = 0.96875, and InBack
    // dips below zero before it rises.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},      {Ease::InOutSine, 0.5f},
        {Ease::OutBounce, 0.765625f}, {Ease::OutSine, std::sin(0.25f * 3.14159265f)},
        {Ease::OutQuint, 0.96875f},   {Ease::InOutQuad, 0.5f},
        {Ease::InBack, -0.0876975f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluateEase(c.ease, 0), 0, 1e-6) << static_cast<int>(c.ease);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.mid, 1e-5) << static_cast<int>(c.ease);
        EXPECT_NEAR(evaluateEase(c.ease, 1), 1, 1e-6) << static_cast<int>(c.ease);
    }
    // Every ease starts at 0 and ends at 1, whatever overshoots in between.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    // NaN must come out as exactly 0, so that it cannot spread into the values being animated.
    EXPECT_EQ(evaluateEase(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Curve, HermiteStepsWrapsAndKeyCounts) {
    const Curve line = Curve::linear(0, 0, 1, 2);
    const Curve smooth{{0, 0, 0, 0}, {1, 1, 0, 0}};  // flat tangents: smoothstep
    // An infinite outgoing tangent holds the key's value: still 1 at t = 0.99, then 3 exactly at
    // the next key.
    const Curve step{{0, 1, 0, kInf}, {1, 3, 0, 0}};
    const Curve bump{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    Curve loop = line;
    loop.preWrap = loop.postWrap = CurveWrap::Loop;
    Curve ping = line;
    ping.preWrap = ping.postWrap = CurveWrap::PingPong;
    const Curve none;
    const Curve one = Curve::constant(4);
    struct Case {
        const Curve* curve;
        float t, expected;
    };
    // Without wrapping, times outside the keys clamp to the end values. Loop maps -0.25 to 0.75,
    // giving 1.5; PingPong folds 1.25 back to 0.75, also 1.5, and 2.5 to 0.5, giving 1.
    const Case cases[] = {
        {&line, 0, 0},
        {&line, 0.5f, 1},
        {&line, 1, 2},
        {&line, 2, 2},
        {&line, -1, 0},
        {&smooth, 0.5f, 0.5f},
        {&smooth, 0.25f, 0.15625f},
        {&step, 0.99f, 1},
        {&step, 1, 3},
        {&bump, 0.5f, 1},
        {&bump, 1, 0},
        {&loop, 1.25f, 0.5f},
        {&loop, -0.25f, 1.5f},
        {&ping, 1.25f, 1.5f},
        {&ping, 2.5f, 1},
        {&none, 0.3f, 0},
        {&one, -5, 4},
        {&one, 5, 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->evaluate(c.t), c.expected, 1e-5) << c.t;
}

TEST(Curve, UnsortedAndDuplicateKeysAreRepairedWithOneWarning) {
    animtest::Frames f;
    Curve c;
    // Evaluation sorts the keys, drops the NaN one and keeps one key at time 1. That leaves 0 at
    // time 0 and 4 at time 1, with flat tangents, so the middle is 2.
    c.keys = {{1, 2, 0, 0}, {0, 0, 0, 0}, {1, 4, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 9, 0, 0}};
    EXPECT_NEAR(c.evaluate(1), 4, 1e-6);  // the later duplicate wins
    EXPECT_EQ(c.keyCount(), 2);
    EXPECT_EQ(c.key(0).time, 0);
    EXPECT_NEAR(c.evaluate(0.5f), 2, 1e-6);
    EXPECT_EQ(f.warnings("Curve"), 1);
}

}  // namespace
