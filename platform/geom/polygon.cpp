/*
 * Keeps a domain as rings of distinct finite points and answers containment and triangulation
 * requests on it. Containment works straight on the rings and needs no prior Triangulate().
 * Triangulation first merges equal positions across rings and Steiner points into shared vertices,
 * then passes index lists to Triangulation. Holes and Steiner points added later leave the stored
 * triangles unchanged until Triangulate() runs again.
 */
#include "platform/geom/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/geom/ring_containment.h"
#include "platform/geom/triangulation.h"

namespace engine::geom {
namespace {

// Point equality treats -0 and +0 as equal, so their bits must match here or equal points could
// hash to different slots.
uint64_t bitsOf(double v) {
    v += 0.0;  // -0 and +0 are the same position
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

uint64_t hashOf(Point p) {
    uint64_t h = bitsOf(p.x) * 0x9e3779b97f4a7c15ull ^ (bitsOf(p.y) + 0x632be59bd9b4e019ull);
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
}

// For every point, the index of the first point at the same position (itself when it is the first).
std::vector<int32_t> firstOccurrences(const std::vector<Point>& points) {
    // A power of two lets a mask replace the modulo, and at least half the slots stay empty, so
    // probing always ends. 10 points need 20 slots and get 32.
    size_t size = 16;
    while (size < 2 * points.size()) size *= 2;
    std::vector<int32_t> slots(size, -1);
    std::vector<int32_t> first(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        size_t s = hashOf(points[i]) & (size - 1);
        while (slots[s] >= 0 && !(points[slots[s]] == points[i])) s = (s + 1) & (size - 1);
        // Points arrive in index order, so a slot keeps the lowest index of its position: A, B, A
        // gives 0, 1, 0.
        if (slots[s] < 0) slots[s] = static_cast<int32_t>(i);
        first[i] = slots[s];
    }
    return first;
}

}  // namespace

Polygon::Polygon(const std::vector<Point>& points) {
    for (const Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            throw std::invalid_argument("polygon point is not finite");
        }
    }
    std::vector<int32_t> first = firstOccurrences(points);
    std::vector<Point> kept;
    kept.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // A closing point that repeats the start is dropped too: A, B, C, A is kept as A, B, C.
        if (first[i] == static_cast<int32_t>(i)) kept.push_back(Point{points[i].x + 0.0, points[i].y + 0.0});
    }
    if (kept.size() < 3) throw std::invalid_argument("polygon needs at least 3 distinct points");
    rings_.push_back(std::move(kept));
}

// Only rings are taken over; the hole's Steiner points are not.
void Polygon::AddHole(const Polygon& hole) {
    rings_.insert(rings_.end(), hole.rings_.begin(), hole.rings_.end());
}

double Polygon::Epsilon() const {
    // The constructor guarantees at least 3 points here, so outline[0] exists. A 200 by 50 outline
    // gives 2e-4.
    const auto& outline = rings_.front();
    double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (const Point& p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return 1e-6 * std::max(maxX - minX, maxY - minY);
}

bool Polygon::Contains(Point p) const { return InsideRings(rings_, p, Epsilon()); }

std::vector<Point> Polygon::FilterInside(const std::vector<Point>& points) const {
    std::vector<char> mask = InsideRingsMask(rings_, points, Epsilon());
    std::vector<Point> inside;
    for (size_t i = 0; i < points.size(); ++i) {
        if (mask[i]) inside.push_back(points[i]);
    }
    return inside;
}

void Polygon::AddSteinerPoint(Point p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) steiner_.push_back(Point{p.x + 0.0, p.y + 0.0});
}

TriangulateResult Polygon::Triangulate() {
    // Cleared up front so that a failed build leaves no triangles from an earlier run.
    triangles_.clear();
    // One vertex per distinct position over all rings and Steiner points.
    std::vector<Point> all;
    for (const auto& ring : rings_) all.insert(all.end(), ring.begin(), ring.end());
    const size_t ringPoints = all.size();
    all.insert(all.end(), steiner_.begin(), steiner_.end());
    std::vector<int32_t> first = firstOccurrences(all);
    std::vector<int32_t> vertexOf(all.size(), -1);
    std::vector<Point> vertices;
    for (size_t i = 0; i < all.size(); ++i) {
        if (first[i] == static_cast<int32_t>(i)) {
            vertexOf[i] = static_cast<int32_t>(vertices.size());
            vertices.push_back(all[i]);
        } else {
            // first[i] is below i for a repeat, so its vertex is already assigned. If a hole
            // starting at index 4 begins on outline point 2, that entry gets vertex 2 and the
            // hole's next new point gets vertex 4.
            vertexOf[i] = vertexOf[first[i]];
        }
    }
    std::vector<std::vector<int32_t>> rings;
    size_t at = 0;
    for (const auto& ring : rings_) {
        std::vector<int32_t> ids;
        ids.reserve(ring.size());
        // at runs on across rings and must follow the order in which all was filled.
        for (size_t k = 0; k < ring.size(); ++k) ids.push_back(vertexOf[at++]);
        rings.push_back(std::move(ids));
    }
    std::vector<int32_t> steiner;
    // A Steiner point lying on a ring point yields that point's vertex index, not a new vertex.
    for (size_t i = ringPoints; i < all.size(); ++i) steiner.push_back(vertexOf[i]);

    Triangulation triangulation;
    TriangulateResult result = triangulation.Build(vertices, rings, steiner);
    if (result) triangles_ = triangulation.InsideTriangles();
    return result;
}

}  // namespace engine::geom
