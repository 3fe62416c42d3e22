#pragma once

#include <cstdint>
#include <vector>

#include "platform/geom/point.h"

namespace engine::geom {

// All point indices ordered along a Hilbert curve over the points' bounding box; points in the same cell keep
// their index order.
std::vector<int32_t> HilbertOrder(const std::vector<Point>& points);

// A biased randomized insertion order: `sorted` (indices in curve order) is split into rounds of growing size
// by a fixed hash of each index (about half of the points land in the last round), keeping the curve order
// inside every round. The same input always gives the same order.
std::vector<int32_t> RoundsOrder(const std::vector<int32_t>& sorted);

}  // namespace engine::geom
