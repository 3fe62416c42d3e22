#pragma once

#include "platform/base/vec.h"

namespace engine {

// Axis-aligned rectangle. Width and height may be negative: the min/max accessors are x and x + width (y and
// y + height) as given, never reordered.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // True when p lies between the two x values and between the two y values (edges included), in either
    // order.
    constexpr bool contains(Vec2 p) const {
        return between(p.x, x, x + width) && between(p.y, y, y + height);
    }

    constexpr bool operator==(const Rect&) const = default;

   private:
    static constexpr bool between(float v, float a, float b) {
        return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
    }
};

}  // namespace engine
