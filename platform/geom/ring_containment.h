#pragma once

#include <vector>

#include "platform/geom/point.h"

namespace engine::geom {

// Even-odd containment in a set of closed rings, where a point within eps of any ring edge or vertex counts
// as outside.
bool InsideRings(const std::vector<std::vector<Point>>& rings, Point p, double eps);

// The same test for many points, one scan line per distinct y: the crossings of the edges that span a row
// are sorted once, and every point of the row is answered by a binary search. 1 marks an inside point;
// non-finite points are outside.
std::vector<char> InsideRingsMask(const std::vector<std::vector<Point>>& rings,
                                  const std::vector<Point>& points, double eps);

}  // namespace engine::geom
