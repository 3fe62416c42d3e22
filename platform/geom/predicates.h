#pragma once

#include <cmath>
#include <limits>

#include "platform/geom/point.h"

namespace engine::geom {

namespace detail {
// The exact signs behind the fast estimates below.
double orient2dExact(Point a, Point b, Point c);
double inCircleExact(Point a, Point b, Point c, Point d);

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon() / 2;  // 2^-53
// Bounds on the rounding error of the floating-point determinants, relative to their permanents.
inline constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
inline constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;
}  // namespace detail

// Positive when a, b, c turn counter-clockwise, negative when clockwise, zero when collinear. The sign is
// exact: a floating-point estimate with an error bound, then exact arithmetic when that is unsure.
inline double orient2d(Point a, Point b, Point c) {
    double left = (a.x - c.x) * (b.y - c.y);
    double right = (a.y - c.y) * (b.x - c.x);
    double det = left - right;
    double detSum;
    if (left > 0) {
        if (right <= 0) return det;
        detSum = left + right;
    } else if (left < 0) {
        if (right >= 0) return det;
        detSum = -left - right;
    } else {
        return det;
    }
    double bound = detail::kOrientBound * detSum;
    if (det >= bound || -det >= bound) return det;
    return detail::orient2dExact(a, b, c);
}

// Positive when d lies inside the circle through a, b, c (taken counter-clockwise), negative outside, zero on
// it. The sign is exact; for clockwise a, b, c it is reversed.
inline double inCircle(Point a, Point b, Point c, Point d) {
    double adx = a.x - d.x, ady = a.y - d.y;
    double bdx = b.x - d.x, bdy = b.y - d.y;
    double cdx = c.x - d.x, cdy = c.y - d.y;

    double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    double cdxady = cdx * ady, adxcdy = adx * cdy;
    double adxbdy = adx * bdy, bdxady = bdx * ady;
    double alift = adx * adx + ady * ady;
    double blift = bdx * bdx + bdy * bdy;
    double clift = cdx * cdx + cdy * cdy;

    double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                       (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                       (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    double bound = detail::kInCircleBound * permanent;
    if (det > bound || -det > bound) return det;
    return detail::inCircleExact(a, b, c, d);
}

}  // namespace engine::geom
