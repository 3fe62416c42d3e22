#pragma once

#include <cstdint>

namespace benchsupport {

inline constexpr double kTau = 6.283185307179586;

// A small fixed generator, so benchmark inputs never depend on the engine's random state.
struct Lcg {
    uint32_t s;
    double next() {  // in [0, 1)
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / 16777216.0;
    }
};

}  // namespace benchsupport
