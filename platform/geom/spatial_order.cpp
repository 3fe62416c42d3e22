#include "platform/geom/spatial_order.h"

#include <algorithm>
#include <cmath>

namespace engine::geom {
namespace {

constexpr int kOrder = 20;  // the curve runs over a 2^20 x 2^20 grid of cells
constexpr uint32_t kCells = 1u << kOrder;

// Position of cell (x, y) along the Hilbert curve.
uint64_t hilbertIndex(uint32_t x, uint32_t y) {
    uint64_t d = 0;
    for (uint32_t s = kCells / 2; s > 0; s /= 2) {
        uint32_t rx = (x & s) ? 1 : 0;
        uint32_t ry = (y & s) ? 1 : 0;
        d += static_cast<uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = kCells - 1 - x;
                y = kCells - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

uint32_t cellOf(double v, double lo, double span) {
    if (!(span > 0)) return 0;
    double t = (v - lo) / span * kCells;
    if (!(t > 0)) return 0;
    if (t >= kCells - 1) return kCells - 1;
    return static_cast<uint32_t>(t);
}

}  // namespace

std::vector<int32_t> HilbertOrder(const std::vector<Point>& points, const std::vector<int32_t>& subset) {
    if (subset.empty()) return {};
    double minX = points[subset[0]].x, maxX = minX;
    double minY = points[subset[0]].y, maxY = minY;
    for (int32_t i : subset) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // One square cell size for both axes keeps the curve's locality in thin domains.
    double span = std::max(maxX - minX, maxY - minY);
    std::vector<std::pair<uint64_t, int32_t>> keyed;
    keyed.reserve(subset.size());
    for (int32_t i : subset) {
        keyed.emplace_back(hilbertIndex(cellOf(points[i].x, minX, span), cellOf(points[i].y, minY, span)), i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int32_t> order;
    order.reserve(keyed.size());
    for (const auto& k : keyed) order.push_back(k.second);
    return order;
}

}  // namespace engine::geom
