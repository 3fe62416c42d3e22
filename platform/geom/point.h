#pragma once

namespace engine::geom {

// A position in the plane: x to the right, y up.
struct Point {
    double x = 0;
    double y = 0;

    constexpr bool operator==(const Point&) const = default;
};

// One output triangle, corners in clockwise order.
struct Triangle {
    Point a;
    Point b;
    Point c;

    constexpr bool operator==(const Triangle&) const = default;
};

}  // namespace engine::geom
