#pragma once

#include <cstdint>
#include <vector>

#include "platform/geom/point.h"

namespace engine::geom {

// Indices of the given points (a subset of `points`) ordered along a Hilbert curve over their bounding box;
// points in the same cell keep their index order. Deterministic for a given input.
std::vector<int32_t> HilbertOrder(const std::vector<Point>& points, const std::vector<int32_t>& subset);

}  // namespace engine::geom
