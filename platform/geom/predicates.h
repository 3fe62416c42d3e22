#pragma once

#include "platform/geom/point.h"

namespace engine::geom {

// Positive when a, b, c turn counter-clockwise, negative when clockwise, zero when collinear. The sign is
// exact (a fast floating-point estimate with an error bound, then exact arithmetic when that is unsure).
double orient2d(Point a, Point b, Point c);

// Positive when d lies inside the circle through a, b, c (taken counter-clockwise), negative outside, zero on
// it. The sign is exact; for clockwise a, b, c it is reversed.
double inCircle(Point a, Point b, Point c, Point d);

}  // namespace engine::geom
