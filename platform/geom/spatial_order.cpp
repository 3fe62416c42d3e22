#include "platform/geom/spatial_order.h"

#include <algorithm>
#include <array>

namespace engine::geom {
namespace {

constexpr int kOrder = 20;  // the curve runs over a 2^20 x 2^20 grid of cells
constexpr uint32_t kCells = 1u << kOrder;

// One level of the curve as a table: the state is how the current quadrant is turned (bit 1: x and y swapped,
// bit 0: both mirrored); for state and the cell's bits (x, y) it gives the quadrant's digit and the next
// state.
struct Step {
    uint8_t digit;
    uint8_t next;
};
constexpr std::array<Step, 16> makeSteps() {
    std::array<Step, 16> steps{};
    for (uint32_t i = 0; i < 16; ++i) {
        uint32_t swapped = (i >> 3) & 1, mirrored = (i >> 2) & 1, bx = (i >> 1) & 1, by = i & 1;
        uint32_t rx = swapped ? by : bx, ry = swapped ? bx : by;
        rx ^= mirrored;
        ry ^= mirrored;
        uint32_t state = (swapped << 1) | mirrored;
        if (ry == 0) state = ((swapped ^ 1) << 1) | (mirrored ^ rx);
        steps[i] = Step{static_cast<uint8_t>((3 * rx) ^ ry), static_cast<uint8_t>(state)};
    }
    return steps;
}
constexpr std::array<Step, 16> kSteps = makeSteps();

// Two levels at once: index state << 4 | x bits << 2 | y bits, giving a 4-bit digit.
constexpr std::array<Step, 64> makeDoubleSteps() {
    std::array<Step, 64> steps{};
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t state = i >> 4, x = (i >> 2) & 3, y = i & 3;
        const Step& hi = kSteps[(state << 2) | ((x >> 1) << 1) | (y >> 1)];
        const Step& lo = kSteps[(uint32_t{hi.next} << 2) | ((x & 1) << 1) | (y & 1)];
        steps[i] = Step{static_cast<uint8_t>((hi.digit << 2) | lo.digit), lo.next};
    }
    return steps;
}
constexpr std::array<Step, 64> kDoubleSteps = makeDoubleSteps();

// Position of cell (x, y) along the Hilbert curve.
uint64_t hilbertIndex(uint32_t x, uint32_t y) {
    uint64_t d = 0;
    uint32_t state = 0;
    for (int level = kOrder - 2; level >= 0; level -= 2) {
        const Step& s = kDoubleSteps[(state << 4) | (((x >> level) & 3) << 2) | ((y >> level) & 3)];
        d = (d << 4) | s.digit;
        state = s.next;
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

// The round of an index: 0 for about half of them, 1 for a quarter, and so on.
uint32_t roundOf(int32_t index) {
    uint64_t z = static_cast<uint64_t>(index) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    uint32_t r = 0;
    while ((z & 1) && r < 32) z >>= 1, ++r;
    return r;
}

}  // namespace

std::vector<int32_t> HilbertOrder(const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n == 0) return {};
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // One square cell size for both axes keeps the curve's locality in thin domains.
    const double span = std::max(maxX - minX, maxY - minY);
    std::vector<uint64_t> keys(n), keysTmp(n);
    std::vector<int32_t> order(n), orderTmp(n);
    for (size_t i = 0; i < n; ++i) {
        keys[i] = hilbertIndex(cellOf(points[i].x, minX, span), cellOf(points[i].y, minY, span));
        order[i] = static_cast<int32_t>(i);
    }
    // Least significant digit first radix sort: stable, so equal keys stay in index order.
    constexpr int kBits = 11;
    constexpr size_t kBuckets = size_t{1} << kBits;
    for (int shift = 0; shift < 2 * kOrder; shift += kBits) {
        std::array<size_t, kBuckets + 1> start{};
        for (size_t i = 0; i < n; ++i) ++start[((keys[i] >> shift) & (kBuckets - 1)) + 1];
        for (size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
        for (size_t i = 0; i < n; ++i) {
            size_t at = start[(keys[i] >> shift) & (kBuckets - 1)]++;
            keysTmp[at] = keys[i];
            orderTmp[at] = order[i];
        }
        keys.swap(keysTmp);
        order.swap(orderTmp);
    }
    return order;
}

std::vector<int32_t> RoundsOrder(const std::vector<int32_t>& sorted) {
    // Rounds too small to matter are merged into the first one.
    uint32_t last = 0;
    for (size_t n = sorted.size(); n > 64; n /= 2) ++last;
    std::vector<size_t> start(last + 2, 0);
    std::vector<uint32_t> round(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) {
        round[k] = last - std::min(roundOf(sorted[k]), last);  // the big round goes last
        ++start[round[k] + 1];
    }
    for (uint32_t r = 0; r <= last; ++r) start[r + 1] += start[r];
    std::vector<int32_t> order(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) order[start[round[k]]++] = sorted[k];
    return order;
}

}  // namespace engine::geom
