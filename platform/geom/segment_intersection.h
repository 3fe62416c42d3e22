#pragma once

#include <vector>

#include "platform/geom/polygon.h"

namespace engine::geom {

// Whether any two edges of the polygons' rings (outlines and holes, each closed) touch: a proper crossing, a
// vertex on another edge, a shared vertex, or a collinear overlap. Two consecutive edges of one ring may
// share their common vertex, and only that. A sweep line, O(n log n).
bool SegmentsIntersect(const std::vector<Polygon>& polygons);

}  // namespace engine::geom
