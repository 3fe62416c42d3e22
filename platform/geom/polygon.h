#pragma once

#include <vector>

#include "platform/geom/point.h"
#include "platform/geom/triangulate_result.h"

namespace engine::geom {

// A domain to triangulate: an outline, holes inside it and extra interior points.
class Polygon {
   public:
    // An ordered outline. Every exact repeat of an earlier position is dropped (consecutive or not). Throws
    // std::invalid_argument when fewer than 3 distinct points remain or a coordinate is not finite: the only
    // exception of this facility.
    explicit Polygon(const std::vector<Point>& points);

    // The outline without repeats.
    const std::vector<Point>& Points() const { return rings_.front(); }
    // The outline first, then every hole outline (holes of a hole follow it; nesting decides by parity).
    const std::vector<std::vector<Point>>& Rings() const { return rings_; }

    // Cuts the hole's area (and whatever it contains itself) out of this domain.
    void AddHole(const Polygon& hole);

    // Inside the domain, holes excluded. A point within Epsilon() of any outline or hole edge or vertex is
    // not inside.
    bool Contains(Point p) const;
    // The given points that Contains() accepts, in their order; points sharing a y are scanned as one row.
    std::vector<Point> FilterInside(const std::vector<Point>& points) const;
    // 1e-6 times the larger side of the outline's bounding box.
    double Epsilon() const;

    // An extra point that becomes a vertex of the triangulation (non-finite points are ignored).
    void AddSteinerPoint(Point p);

    // A constrained Delaunay triangulation covering exactly the domain. Crossing constraints (or an outline
    // without area) give a failed result and no triangles.
    TriangulateResult Triangulate();
    // The triangles of the last Triangulate(), each clockwise, in a deterministic order.
    const std::vector<Triangle>& Triangles() const { return triangles_; }

   private:
    std::vector<std::vector<Point>> rings_;
    std::vector<Point> steiner_;
    std::vector<Triangle> triangles_;
};

}  // namespace engine::geom
