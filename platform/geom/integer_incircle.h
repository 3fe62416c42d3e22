#pragma once

namespace engine::geom::exact {

// Exact in-circle signs from the six differences (a - d, b - d, c - d as x, y pairs) by integer arithmetic,
// for the common cases where the differences are integers times one power of two. Each returns false, and
// leaves sign alone, when its case does not apply.

// Differences that scale to integers below 2^26: 128-bit arithmetic.
bool inCircleOfSmallIntegers(const double (&d)[6], double& sign);

// Differences spanning at most 62 bits together: 256-bit arithmetic.
bool inCircleOfScaledIntegers(const double (&d)[6], double& sign);

}  // namespace engine::geom::exact
