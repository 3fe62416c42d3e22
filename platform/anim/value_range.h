#pragma once

#include "platform/base/color.h"
#include "platform/scene/fields.h"

namespace engine {

// A float that is a constant (min == max) or random between two constants, both ends included.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float constant)
        : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool isConstant() const { return min == max; }
    constexpr bool operator==(const FloatRange&) const = default;

    static void declareFields(Fields<FloatRange>& f) {
        f("min", &FloatRange::min);
        f("max", &FloatRange::max);
    }
};

// A colour that is a constant or random between two constants (each channel interpolated by one draw).
struct ColorRange {
    Color min = Color::white();
    Color max = Color::white();

    constexpr ColorRange() = default;
    constexpr ColorRange(const Color& constant) : min(constant), max(constant) {}  // NOLINT: as above
    constexpr ColorRange(const Color& lo, const Color& hi) : min(lo), max(hi) {}
    constexpr bool isConstant() const { return min == max; }
    constexpr bool operator==(const ColorRange&) const = default;

    static void declareFields(Fields<ColorRange>& f) {
        f("min", &ColorRange::min);
        f("max", &ColorRange::max);
    }
};

}  // namespace engine
