#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/geom/point.h"
#include "platform/geom/triangulate_result.h"

namespace engine::geom {

// A constrained Delaunay triangulation over distinct points. The unbounded side is closed off by ghost
// triangles that share one ghost vertex, so the result never depends on a far bounding shape. Every loop is
// iterative; memory is linear in the number of points.
class Triangulation {
   public:
    // rings: closed constraint loops as indices into points (the first loop is the outline, the rest nest
    // inside it). steiner: further indices inserted after the constraints. Indices must be distinct points.
    TriangulateResult Build(const std::vector<Point>& points, const std::vector<std::vector<int32_t>>& rings,
                            const std::vector<int32_t>& steiner);

    // The triangles of odd nesting depth in creation-slot order, corners clockwise.
    std::vector<Triangle> InsideTriangles() const;

   private:
    static constexpr int32_t kGhost = -1;

    struct Tri {
        int32_t v[3];   // corners, counter-clockwise
        int32_t n[3];   // n[i]: the neighbour across the edge opposite v[i]
        uint8_t fixed;  // bit i: the edge opposite v[i] is a constraint
    };
    enum class Where { Inside, OnEdge, OnVertex, Outside };
    struct Location {
        Where where;
        int32_t tri;
        int edge;
    };
    struct Outside {
        int32_t tri;  // the triangle beyond a boundary edge of a cavity, and the edge's index there
        int8_t edge;
        bool fixed;
    };

    static int next(int i) { return i == 2 ? 0 : i + 1; }
    static int prev(int i) { return i == 0 ? 2 : i - 1; }
    bool isGhost(int32_t t) const;
    int indexOf(int32_t t, int32_t v) const;
    int edgeTo(int32_t t, int32_t nb) const;
    int32_t addTri();
    void setTri(int32_t t, int32_t a, int32_t b, int32_t c);
    void relink(int32_t t, int32_t from, int32_t to);
    void touchCorners(int32_t t);

    bool start(const std::vector<int32_t>& order, int& third);
    Location locate(Point p);
    Location locateByScan(Point p) const;
    bool insertVertex(int32_t p);
    void splitTriangle(int32_t t, int32_t p);
    void splitEdge(int32_t t, int edge, int32_t p);
    void restoreDelaunay(int32_t p);
    bool flipNeeded(int32_t t, int i) const;
    void flip(int32_t t, int i);

    // Constraint recovery (constraint_recovery.cpp).
    bool recoverConstraint(int32_t a, int32_t b);
    int32_t recoverStep(int32_t a, int32_t b);
    void fixEdge(int32_t t, int32_t from, int32_t to);
    bool retriangulateCavity(int32_t a, int32_t end);
    int32_t triangulatePseudoPolygon(int32_t p, int32_t q, const std::vector<int32_t>& chain,
                                     const std::vector<Outside>& out, int32_t parent, size_t& slot);
    bool findEdge(int32_t u, int32_t w, int32_t& tri, int& edge) const;
    bool recoverByFlips(int32_t a, int32_t end);

    // Ring insertion (ring_insertion.cpp).
    enum class RingResult { Ok, NoArea, Crossing };
    RingResult insertRings(const std::vector<std::vector<int32_t>>& rings, const std::vector<int32_t>& curve);

    void markDomain();

    std::vector<Point> pts_;
    std::vector<Tri> tris_;
    std::vector<int32_t> vertTri_;
    std::vector<int32_t> flipStack_;
    std::vector<int32_t> depth_;
    int32_t last_ = 0;
    uint32_t rng_ = 1;
    size_t work_ = 0;  // walk steps, flip tests and crossed triangles so far

    // Scratch of constraint recovery, kept to avoid reallocation.
    std::vector<int32_t> cavity_, left_, right_, made_;
    std::vector<uint32_t> stamp_, seen_;
    uint32_t stampNow_ = 0, seenNow_ = 0;
    std::vector<std::pair<int32_t, int32_t>> crossed_;
    std::vector<int32_t> chainPos_;
    std::vector<Outside> outLeft_, outRight_;
    struct Span {
        int32_t p, q, lo, hi;
        int32_t parent;  // the triangle split off across p-q, and that edge's index in it
        int parentEdge;
    };
    std::vector<Span> spans_;
};

}  // namespace engine::geom
