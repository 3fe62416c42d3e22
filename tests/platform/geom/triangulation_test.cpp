/*
 * Triangulates a table of domains and checks the results against properties that any valid
 * constrained Delaunay triangulation has, rather than against stored triangles. A case is turned
 * into a polygon, given its holes and extra points, triangulated, and passed to one shared checker
 * that rebuilds the edge map from the triangle list. The checker covers orientation, area,
 * vertices, edge sharing, the Delaunay property and the Euler count. Other tests require
 * repeatable output, an error result instead of an exception for unusable input, and success on a
 * large outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/geom/polygon.h"
#include "platform/geom/predicates.h"

namespace engine::geom {
namespace {

using Ring = std::vector<Point>;

// Orders by x, then y, with exact comparison. The sorts and binary searches over vertices must
// share this order, and the edge keys use it to pick one direction.
bool lexLess(Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

double ringArea(const Ring& r) {
    // Relative to the first point, so that far coordinates do not cancel.
    double twice = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Point& a = r[i];
        const Point& b = r[(i + 1) % r.size()];
        twice += (a.x - r[0].x) * (b.y - r[0].y) - (a.y - r[0].y) * (b.x - r[0].x);
    }
    // The absolute value makes the result independent of the ring's direction, so holes and
    // outlines may wind either way.
    return std::fabs(twice) / 2;
}

// The exact orientation test puts p on the line and the box test limits it to the segment, both
// ends included.
bool onSegment(Point a, Point b, Point p) {
    return orient2d(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool onAnyRing(const std::vector<Ring>& rings, Point a, Point b) {
    for (const Ring& r : rings) {
        for (size_t i = 0; i < r.size(); ++i) {
            // Both points must lie on the same ring edge. Testing them separately would accept a
            // chord, such as the diagonal of a square, whose ends are on different edges.
            if (onSegment(r[i], r[(i + 1) % r.size()], a) && onSegment(r[i], r[(i + 1) % r.size()], b)) {
                return true;
            }
        }
    }
    return false;
}

bool insideByParity(const std::vector<Ring>& rings, Point p) {
    bool in = false;
    for (const Ring& r : rings) {
        for (size_t i = 0; i < r.size(); ++i) {
            Point a = r[i], b = r[(i + 1) % r.size()];
            // The strict comparison on both ends counts a vertex at the height of p once, and it
            // skips horizontal edges, so the division never sees b.y == a.y. Crossing a hole's
            // ring flips the state back, which puts points in holes outside.
            if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x) in = !in;
        }
    }
    return in;
}

// Checks what every triangulation of a domain must satisfy. `full` adds the checks that are quadratic in the
// outline size.
void ExpectValidTriangulation(const Polygon& polygon, const std::vector<Point>& steiner, bool full) {
    // The ASSERT checks return from this function alone; the caller carries on afterwards.
    const std::vector<Triangle>& tris = polygon.Triangles();
    const std::vector<Ring>& rings = polygon.Rings();
    ASSERT_FALSE(tris.empty());

    double area = 0;
    std::vector<Point> verts;
    for (const Triangle& t : tris) {
        double o = orient2d(t.a, t.b, t.c);
        ASSERT_LT(o, 0) << "not clockwise";
        // The cross product is negative for a clockwise triangle, so it is negated to sum positive
        // areas.
        area += -((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2;
        verts.insert(verts.end(), {t.a, t.b, t.c});
    }
    double want = ringArea(rings[0]);
    // rings[0] is the outline and the rest are holes. Together with the orientation check, the
    // matching area reveals gaps and overlaps.
    for (size_t h = 1; h < rings.size(); ++h) want -= ringArea(rings[h]);
    EXPECT_NEAR(area, want, 1e-9 * want);

    std::sort(verts.begin(), verts.end(), lexLess);
    // Corners are merged by exact equality, so near duplicates 1e-7 apart remain two vertices and
    // count as such in the Euler check.
    verts.erase(std::unique(verts.begin(), verts.end()), verts.end());
    auto isVertex = [&](Point p) { return std::binary_search(verts.begin(), verts.end(), p, lexLess); };
    std::vector<Point> ringPoints;
    for (const Ring& r : rings) ringPoints.insert(ringPoints.end(), r.begin(), r.end());
    for (const Point& p : ringPoints) ASSERT_TRUE(isVertex(p)) << "outline point " << p.x << "," << p.y;
    for (const Point& p : steiner) ASSERT_TRUE(isVertex(p)) << "steiner point " << p.x << "," << p.y;
    std::sort(ringPoints.begin(), ringPoints.end(), lexLess);
    auto isRingPoint = [&](Point p) {
        return std::binary_search(ringPoints.begin(), ringPoints.end(), p, lexLess);
    };

    // Edge -> the triangles using it, with the corner opposite.
    std::map<std::array<double, 4>, std::vector<std::pair<size_t, Point>>> edges;
    for (size_t i = 0; i < tris.size(); ++i) {
        const Point c[3] = {tris[i].a, tris[i].b, tris[i].c};
        for (int k = 0; k < 3; ++k) {
            Point p = c[k], q = c[(k + 1) % 3];
            // Two neighbouring triangles run along their shared edge in opposite directions;
            // ordering the ends gives both the same key.
            if (lexLess(q, p)) std::swap(p, q);
            edges[{p.x, p.y, q.x, q.y}].push_back({i, c[(k + 2) % 3]});
        }
    }
    // Feeds the Euler check below. The square with a square hole has V = 8, 8 boundary edges and
    // one hole: 2 * 8 - 8 - 2 + 2 = 8 triangles.
    size_t boundaryEdges = 0;
    for (const auto& [key, users] : edges) {
        Point p{key[0], key[1]}, q{key[2], key[3]};
        ASSERT_LE(users.size(), 2u);
        if (users.size() == 1) {
            ++boundaryEdges;
            if (full) {
                EXPECT_TRUE(onAnyRing(rings, p, q)) << "open edge off the outline";
            }
            continue;
        }
        // Constraints are exempt from the Delaunay test. Without `full`, an edge between two ring
        // points is taken as one without checking that it lies on a ring, which avoids the search
        // but also skips chords between ring points.
        bool constrained = isRingPoint(p) && isRingPoint(q) && (!full || onAnyRing(rings, p, q));
        if (constrained) continue;
        const Triangle& t = tris[users[0].first];
        // t is clockwise; reversed it is counter-clockwise.
        EXPECT_LE(inCircle(t.a, t.c, t.b, users[1].second), 0) << "edge not Delaunay " << p.x << "," << p.y;
    }

    if (full) {
        for (const Ring& r : rings) {
            for (size_t i = 0; i < r.size(); ++i) {
                Point a = r[i], b = r[(i + 1) % r.size()];
                // An outline edge may be split by points lying on it, so the pieces are checked
                // instead of the whole. For (0, 0)-(10, 0) with a hole vertex at (5, 0), the edges
                // to find are (0, 0)-(5, 0) and (5, 0)-(10, 0).
                std::vector<Point> on;
                for (const Point& v : verts) {
                    if (onSegment(a, b, v)) on.push_back(v);
                }
                // Distance from a gives the order along the edge, whatever its direction, so
                // consecutive entries are the expected pieces.
                std::sort(on.begin(), on.end(), [&](Point u, Point w) {
                    return std::hypot(u.x - a.x, u.y - a.y) < std::hypot(w.x - a.x, w.y - a.y);
                });
                for (size_t k = 0; k + 1 < on.size(); ++k) {
                    Point p = on[k], q = on[k + 1];
                    if (lexLess(q, p)) std::swap(p, q);
                    EXPECT_TRUE(edges.count({p.x, p.y, q.x, q.y})) << "outline edge not covered";
                }
            }
        }
        for (const Triangle& t : tris) {
            // The centroid is interior to its triangle, so it does not sit on a constraint as a
            // corner or an edge midpoint could.
            Point centroid{(t.a.x + t.b.x + t.c.x) / 3, (t.a.y + t.b.y + t.c.y) / 3};
            EXPECT_TRUE(insideByParity(rings, centroid))
                << "triangle outside " << centroid.x << "," << centroid.y;
        }
    }
    // Euler: T = 2V - (boundary edges) - 2 + 2 * holes.
    EXPECT_EQ(tris.size() + boundaryEdges + 2, 2 * verts.size() + 2 * (rings.size() - 1));
}

struct Case {
    const char* name;
    Ring outline;
    std::vector<Ring> holes;
    std::vector<Point> steiner;
    // Zero means no grid.
    double gridStep = 0;  // adds the grid points that FilterInside keeps
    // -1 leaves the count unchecked.
    int triangles = -1;   // expected count, when known
};

Polygon Make(const Case& c) {
    Polygon p(c.outline);
    for (const Ring& h : c.holes) p.AddHole(Polygon(h));
    // Points are handed over unfiltered, including those outside the outline or in a hole, so that
    // the triangulation itself has to deal with them.
    for (const Point& s : c.steiner) p.AddSteinerPoint(s);
    return p;
}

// Lays a grid over the bounding box of the outline and keeps what FilterInside accepts. Holes must
// have been added before, or their interiors get grid points too. step must be positive, since the
// loops end only by passing the maximum.
std::vector<Point> GridInside(const Polygon& p, double step) {
    const Ring& o = p.Points();
    double minX = o[0].x, maxX = minX, minY = o[0].y, maxY = minY;
    for (const Point& q : o) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    std::vector<Point> grid;
    for (int j = 0; minY + j * step <= maxY; ++j) {
        // Positions are computed from the index instead of by repeated addition, so rounding
        // errors do not build up along a row.
        for (int i = 0; minX + i * step <= maxX; ++i) grid.push_back({minX + i * step, minY + j * step});
    }
    return p.FilterInside(grid);
}

// An open height field closed by a flat bottom of `bottom` collinear points.
Ring Skirt(int top, int bottom, double dx) {
    Ring r;
    for (int i = 0; i < top; ++i) {
        double x = i * dx;
        r.push_back({x, 20 + 8 * std::sin(x * 0.05) + 3 * std::sin(x * 0.31 + 1)});
    }
    const double last = (top - 1) * dx;
    // The bottom runs back from the last x to 0, which closes the ring without a crossing: the top
    // never falls below 20 - 8 - 3 = 9. `bottom` must be at least 2 because of the division by
    // bottom - 1.
    for (int k = 0; k < bottom; ++k) r.push_back({last * (1 - double(k) / (bottom - 1)), -5});
    return r;
}

Ring Subdivided(const Ring& r, int parts) {
    Ring out;
    for (size_t i = 0; i < r.size(); ++i) {
        Point a = r[i], b = r[(i + 1) % r.size()];
        // k = 0 yields the corner itself and the next edge supplies the far end, so no point is
        // repeated. Ten parts of the square give 40 points, 0.4 apart.
        for (int k = 0; k < parts; ++k) {
            out.push_back({a.x + (b.x - a.x) * k / parts, a.y + (b.y - a.y) * k / parts});
        }
    }
    return out;
}

Ring Moved(Ring r, double scale, double offset) {
    for (Point& p : r) p = {p.x * scale + offset, p.y * scale + offset};
    return r;
}

const Ring kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Ring kL = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
const Ring kBig = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

std::vector<Case> Cases() {
    Ring zigzag;
    // The teeth have slope 1 between y = 2 and y = 3, so a grid of step 0.5 has points exactly on
    // the slanted edges, such as (0.5, 2.5).
    for (int i = 0; i <= 16; ++i) zigzag.push_back({double(i), i % 2 ? 3.0 : 2.0});
    zigzag.push_back({16, 0});
    zigzag.push_back({0, 0});
    // Known counts follow from T = 2V - (boundary edges) - 2 + 2 * holes. In "steiner repeats",
    // (0, 0) is already a corner and (1, 2) counts once, so V = 5 and T = 10 - 4 - 2 = 4. Points
    // outside or in the hole add nothing, which keeps that case at 8.
    return {
        {"square", kSquare, {}, {}, 0, 2},
        {"concave L", kL, {}, {}, 0, 4},
        {"square with hole", kBig, {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, {}, 0, 8},
        {"skirt with 50 collinear bottom points", Skirt(40, 50, 1.0), {}, {}},
        {"exact repeats", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}, {4, 0}, {0, 0}}, {}, {}, 0, 2},
        {"near duplicates at 1e-7",
         {{0, 0}, {1e-7, 0}, {4, 0}, {4, 4}, {4 - 1e-7, 4}, {0, 4}, {1e-7, 1e-7}},
         {},
         {}},
        {"subdivided edges", Subdivided(kSquare, 10), {}, {}},
        {"hole vertex splits an outline edge", kBig, {{{5, 0}, {7, 3}, {3, 3}}}, {}, 0, 6},
        {"steiner grid in L", kL, {}, {}, 0.5},
        {"steiner on the unconstrained diagonal", kSquare, {}, {{2, 2}}, 0, 4},
        {"steiner repeats", kSquare, {}, {{0, 0}, {1, 2}, {1, 2}}, 0, 4},
        {"steiner on an outline edge", kSquare, {}, {{2, 0}}, 0, 3},
        {"steiner outside and in the hole",
         kBig,
         {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}},
         {{5, 5}, {20, 3}},
         0,
         8},
        {"45 degree zig-zag with grid on its edges", zigzag, {}, {}, 0.5},
        {"skirt with grid", Skirt(120, 4, 0.7), {}, {}, 4},
        {"hole with grid", kBig, {{{3, 3}, {7, 3.5}, {6, 7}, {3.5, 6}}}, {}, 0.25},
        {"tiny coordinates", Moved(kL, 1e-3, 0), {}, {}, 0.5e-3},
        {"far coordinates", Moved(kL, 1, 1e5), {}, {}, 0.5},
    };
}

TEST(Triangulate, TableOfDomainsKeepsEveryInvariant) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Polygon p = Make(c);
        std::vector<Point> steiner;
        for (const Point& s : c.steiner) {
            // Only points that Contains accepts are required as vertices. The point (2, 0) on an
            // outline edge is refused there, yet its case expects 3 triangles, 2 * 5 - 5 - 2, so
            // it must still split that edge.
            if (p.Contains(s)) steiner.push_back(s);
        }
        if (c.gridStep > 0) {
            // The grid is computed after Make has added the holes, and its points join the
            // required list because the filter has already accepted them.
            for (const Point& g : GridInside(p, c.gridStep)) {
                p.AddSteinerPoint(g);
                steiner.push_back(g);
            }
        }
        TriangulateResult r = p.Triangulate();
        ASSERT_TRUE(r.ok) << r.error;
        if (c.triangles >= 0) {
            EXPECT_EQ(p.Triangles().size(), size_t(c.triangles));
        }
        ExpectValidTriangulation(p, steiner, true);

        // Held as a copy, so the second run cannot alter what it is compared with. Triangulating
        // again must give the same list, not append to it.
        const std::vector<Triangle> first = p.Triangles();
        ASSERT_TRUE(p.Triangulate().ok);
        EXPECT_EQ(p.Triangles(), first) << "second run differs";
    }
}

TEST(Triangulate, SameInputGivesTheSameTrianglesInTheSameOrder) {
    auto build = [] {
        Polygon p(Skirt(300, 7, 0.5));
        p.AddHole(Polygon({{40, 2}, {60, 2}, {60, 6}, {40, 6}}));
        for (const Point& g : GridInside(p, 1.0)) p.AddSteinerPoint(g);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns the triangles.
        EXPECT_TRUE(p.Triangulate().ok);
        return p.Triangles();
    };
    // Two polygons are built from scratch and the lists compared element by element, so a change
    // in order alone fails too.
    EXPECT_EQ(build(), build());
}

TEST(Triangulate, RefusesCrossingConstraintsAndFlatOutlinesWithoutThrowing) {
    struct Refused {
        const char* name;
        Ring outline;
        std::vector<Ring> holes;
    };
    // These rings have enough distinct finite points for the Polygon constructor, so the refusal
    // has to come from Triangulate. The collinear ring encloses no area at all.
    const std::vector<Refused> cases = {
        {"bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, {}},
        {"hole crossing the outline", kBig, {{{8, 4}, {12, 4}, {12, 6}, {8, 6}}}},
        {"crossing holes", kBig, {{{2, 2}, {6, 2}, {6, 4}, {2, 4}}, {{3, 1}, {4, 1}, {4, 8}, {3, 8}}}},
        {"all points on one line", {{0, 0}, {1, 1}, {3, 3}, {2, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p(c.outline);
        for (const Ring& h : c.holes) p.AddHole(Polygon(h));
        TriangulateResult r;
        EXPECT_NO_THROW(r = p.Triangulate());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        // A refused polygon must expose no partial result.
        EXPECT_TRUE(p.Triangles().empty());
    }
}

TEST(Triangulate, LargeSkirtWithGridRunsOnTheDefaultStack) {
    Polygon p(Skirt(20000, 4, 1.0));
    std::vector<Point> grid = GridInside(p, 4.0);
    // Makes sure the filter left enough interior points for the run to be a large one: more than
    // 20000 on top of the 20004 outline points.
    ASSERT_GT(grid.size(), 20000u);
    for (const Point& g : grid) p.AddSteinerPoint(g);
    ASSERT_TRUE(p.Triangulate().ok);
    // `full` is off because comparing each outline edge with each vertex would be far too slow at
    // this size; area, orientation, edge sharing and the Euler count are still checked.
    ExpectValidTriangulation(p, grid, false);
}

}  // namespace
}  // namespace engine::geom
