/*
 * Maps linear progress to eased progress with stateless formulas. evaluateEase clamps its input
 * and picks the formula for the chosen ease, passing powers, elastics and bounces to the helpers
 * above it. The InOut forms, apart from the sine, switch formula at t = 0.5, and both sides must
 * agree there or the motion jumps.
 */
#include "platform/anim/ease.h"

#include <cmath>

#include "platform/base/math.h"

namespace engine {
namespace {

constexpr float kPi = math::kPi;
// Sets how far the Back eases overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted sideways and lifted so that neighbours meet at
// 1. For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and InOut from the In form of a power.
float inPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
// The In curve turned half a turn: 1 - in(1 - t). For p = 2 and t = 0.25 that is 1 - 0.5625 =
// 0.4375.
float outPow(float t, int p) { return 1 - std::pow(1 - t, static_cast<float>(p)); }
float inOutPow(float t, int p) {
    // The factor 2^(p - 1) makes the first half end at 0.5, where the second begins: for p = 3, 4
    // * 0.125 = 0.5.
    return t < 0.5f ? std::pow(2.f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(p)) / 2;
}

float elasticIn(float t) {
    // The ends are returned exactly, since at t = 0 the formula alone would give about -0.0005
    // instead of 0.
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float elasticOut(float t) {
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float elasticInOut(float t) {
    if (t <= 0 || t >= 1) return t;
    constexpr float c = 2 * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                    : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The formulas depend on this range; beyond 1, for example, InCirc would take the root of a
    // negative number and give NaN.
    t = math::clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        case Ease::InExpo:
            // 2^-10 is about 0.001, not 0, so the exponential eases need their end points as
            // separate cases to start and finish exactly.
            return t <= 0 ? 0.f : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // Both halves give 0.5 at the midpoint whatever kBackInOut is, so changing it alters
            // the overshoot without causing a jump.
            return t < 0.5f
                       ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return elasticIn(t);
        case Ease::OutElastic:
            return elasticOut(t);
        case Ease::InOutElastic:
            return elasticInOut(t);
        case Ease::InBounce:
            // Only the Out bounce is coded; the In form mirrors it. At t = 0.5 this gives 1 -
            // 0.7656 = 0.2344.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // outBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
