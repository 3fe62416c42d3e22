#pragma once

#include <cstdint>

#include "platform/base/vec.h"

namespace engine {

// The saved state of the generator.
struct RandomState {
    uint64_t state = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

// The one global generator (PCG32, XSH-RR output).
class Random {
   public:
    static void seed(int64_t seed);
    static RandomState state();
    static void setState(RandomState s);

    // Next raw 32-bit output.
    static uint32_t next();
    // An integer in [min, max); min when max <= min.
    static int range(int min, int max);
    // A float between min and max, both ends included.
    static float range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();
    // A point inside (or on) the unit circle.
    static Vec2 insideUnitCircle();
};

}  // namespace engine
