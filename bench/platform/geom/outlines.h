#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/geom/point.h"

namespace geombench {

using engine::geom::Point;
using engine::geom::Triangle;

// The outline classes of the triangulation benchmarks, generated from fixed seeds.
enum class Outline { HeightField, Star, Comb, Spiral, Cave, Holes, Collinear };
inline constexpr Outline kOutlines[] = {Outline::HeightField, Outline::Star, Outline::Comb,
                                        Outline::Spiral,      Outline::Cave, Outline::Holes,
                                        Outline::Collinear};
const char* outlineName(Outline o);

// A domain of about n ring points: the outline first, then the holes, no position repeated.
struct Domain {
    std::vector<std::vector<Point>> rings;
    size_t points() const;
};
Domain makeDomain(Outline o, int n);

// What a checked triangulation of a domain gives.
struct Check {
    size_t triangles = 0;
    size_t nonDelaunay = 0;  // interior edges off the rings whose opposite corner lies inside the circle
    size_t missingRingEdges = 0;
    std::string summary() const;
};
// Triangles clockwise or counter-clockwise; the ring edges count as constraints.
Check checkTriangles(const Domain& d, const std::vector<Triangle>& triangles);

}  // namespace geombench
