/*
 * Generates the ring outlines used by the triangulation benchmarks and judges the triangle lists
 * made from them. makeDomain picks one generator by enum value; each builds its rings from the
 * point budget n, and those that need randomness draw it from a generator seeded with a constant,
 * so the same n gives the same points every run. checkTriangles takes such a domain and a triangle
 * list, turns positions back into vertex ids, and counts the edges that break the Delaunay rule
 * and the ring edges that no triangle uses. It matches points exactly, so the triangles must carry
 * the ring coordinates unchanged.
 */
#include "bench/platform/geom/outlines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "bench/support/lcg.h"
#include "platform/geom/predicates.h"

namespace geombench {
namespace {

using benchsupport::kTau;
using benchsupport::Lcg;

// Ground 1 unit between points, closed by a flat skirt of 4 points.
Domain heightField(int n) {
    Lcg r{1234};
    std::vector<Point> pts;
    // The surface runs left to right and the skirt comes back right to left, so the ring does not
    // cross itself. With n = 100 there are 96 surface points at x 0 to 95, then skirt points at x
    // 95, 62.7, 31.35 and 0.
    for (int i = 0; i < n - 4; ++i) {
        double x = i;
        pts.push_back({x, 30 + 10 * std::sin(x * 0.01) + 5 * std::sin(x * 0.13 + 1) + r.next()});
    }
    const double last = n - 5;
    for (double k : {1.0, 0.66, 0.33, 0.0}) pts.push_back({last * k, 0});
    return {{pts}};
}

// n / 2 spikes from a ragged outer circle to a small ragged circle round the centre.
Domain star(int n) {
    Lcg r{99};
    const int k = n / 2;
    const double R = n;
    std::vector<Point> pts;
    for (int i = 0; i < k; ++i) {
        double a = kTau * i / k;
        double ro = R * (0.8 + 0.2 * r.next());
        double ri = R * 0.02 * (0.5 + r.next());
        pts.push_back({ro * std::cos(a), ro * std::sin(a)});
        // The inner point sits half a step further round than its outer point, so the ring zigzags
        // between the two circles. An odd n gives n - 1 points.
        double b = a + kTau / (2 * k);
        pts.push_back({ri * std::cos(b), ri * std::sin(b)});
    }
    return {{pts}};
}

// Teeth of width 1 and random heights on a back: every tooth side is one long edge.
Domain comb(int n) {
    Lcg r{7};
    // Four points per tooth plus two for the back: n = 102 gives 25 teeth, a height scale of 50
    // and exactly 102 points. The max keeps one tooth for a tiny n.
    const int teeth = std::max(1, (n - 2) / 4);
    const double height = 2.0 * teeth;
    std::vector<Point> pts;
    for (int i = 0; i < teeth; ++i) {
        double x = 2.0 * i, h = height * (0.3 + 0.7 * r.next());
        pts.push_back({x, 0});
        pts.push_back({x + 0.2, h});
        pts.push_back({x + 0.8, h});
        pts.push_back({x + 1, 0});
    }
    // The back starts under the right foot of the last tooth (2 * 25 - 1 = 49 for 25 teeth) and
    // returns to x 0, which closes the ring.
    pts.push_back({2.0 * teeth - 1, -height / 8});
    pts.push_back({0, -height / 8});
    return {{pts}};
}

// A band wound six times round a centre, both sides 1 unit between points.
Domain spiral(int n) {
    const double turns = 6, theta = turns * kTau;
    const int m = n / 2;
    // Centre line r = c + b t with c = 4 b; the arc length to t is about c t + b t^2 / 2.
    const double b = n / (8 * theta + theta * theta), c = 4 * b, w = 0.5 * kTau * b / 2;
    // With these b and c the length works out as b (8 theta + theta^2) / 2 = n / 2, so m points
    // along it lie about 1 unit apart. Neighbouring turns are kTau * b apart and the band is 2 w
    // wide, half of that, which leaves a gap as wide as the band.
    const double length = c * theta + b * theta * theta / 2;
    std::vector<Point> outer, inner;
    for (int k = 0; k < m; ++k) {
        double s = length * k / (m - 1);
        // The positive root of b t^2 / 2 + c t - s = 0, the angle at which the centre line has
        // reached arc length s. Stepping t evenly instead would spread the points out as the
        // radius grows.
        double t = (-c + std::sqrt(c * c + 2 * b * s)) / b;
        double rad = c + b * t;
        outer.push_back({(rad + w) * std::cos(t), (rad + w) * std::sin(t)});
        inner.push_back({(rad - w) * std::cos(t), (rad - w) * std::sin(t)});
    }
    // The inner side has to run backwards, from the outer end to the centre, or the joined ring
    // would cross itself.
    std::reverse(inner.begin(), inner.end());
    outer.insert(outer.end(), inner.begin(), inner.end());
    return {{outer}};
}

// A box round a hollow: a wobbling arch 1 unit between points over a straight floor.
Domain cave(int n) {
    const int m = n - 4, arch = m * 3 / 4, floor = m - arch;
    const double width = m * 0.7;
    std::vector<Point> hole;
    for (int i = 0; i < arch; ++i) {
        // Dividing by arch - 1 puts the first and last arch points exactly on the two ends of the
        // width.
        double t = static_cast<double>(i) / (arch - 1);
        double x = -width / 2 + width * t;
        double y = (width / 8) * std::sin(kTau / 2 * t) + 1 + 0.8 * std::sin(t * 40) + 0.3 * std::sin(t * 93);
        hole.push_back({x, y});
    }
    // The floor goes back from right to left. The half step keeps its points off the ends of the
    // width, where the arch starts and stops.
    for (int i = 0; i < floor; ++i) hole.push_back({width / 2 - width * (i + 0.5) / floor, 0});
    const double x0 = -width / 2 - 8, x1 = width / 2 + 8, y0 = -8, y1 = width / 8 + 10;
    return {{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole}};
}

// A box, 2 units between outline points, over a grid of 16-point round holes.
Domain holes(int n) {
    Lcg r{5};
    // The largest g by g grid that fits: 16 points per hole and 20 g for the box. For n = 1000
    // that is g = 7 (784 + 140 = 924), as g = 8 would need 1184.
    int g = 1;
    while (16 * (g + 1) * (g + 1) + 20 * (g + 1) <= n) ++g;
    const double side = 10.0 * g;
    std::vector<Point> box;
    const int per = static_cast<int>(side / 2);
    // Each side stops one step short of its far corner and the next side begins with that corner,
    // so no corner appears twice.
    for (int k = 0; k < per; ++k) box.push_back({2.0 * k, 0});
    for (int k = 0; k < per; ++k) box.push_back({side, 2.0 * k});
    for (int k = 0; k < per; ++k) box.push_back({side - 2.0 * k, side});
    for (int k = 0; k < per; ++k) box.push_back({0, side - 2.0 * k});
    Domain d{{box}};
    // Room left for holes after the box. It matters for a small n, where g stays 1 even if the
    // single hole does not fit.
    int count = (n - static_cast<int>(box.size())) / 16;
    for (int j = 0; j < g && count > 0; ++j) {
        for (int i = 0; i < g && count > 0; ++i, --count) {
            // With r.next() between 0 and 1, the centre strays at most 0.5 from the middle of its
            // 10-unit cell and the radius stays under 3.5, so a hole ends at least 1 unit inside
            // its cell and cannot touch a neighbour or the box.
            double cx = 10.0 * i + 5 + (r.next() - 0.5), cy = 10.0 * j + 5 + (r.next() - 0.5);
            double rad = 2.5 + r.next(), phase = r.next();
            std::vector<Point> ring;
            for (int k = 0; k < 16; ++k) {
                double a = kTau * (k + phase) / 16;
                ring.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
            }
            d.rings.push_back(ring);
        }
    }
    return d;
}

// A 3:1 box whose sides are runs of collinear points 1 unit apart.
Domain collinear(int n) {
    // The perimeter is 2 (w + h) = 8 h, hence n / 8: n = 1000 gives a 375 by 125 box with 1000
    // points.
    const int h = std::max(1, n / 8), w = 3 * h;
    std::vector<Point> pts;
    for (int k = 0; k < w; ++k) pts.push_back({double(k), 0});
    for (int k = 0; k < h; ++k) pts.push_back({double(w), double(k)});
    for (int k = 0; k < w; ++k) pts.push_back({double(w - k), double(h)});
    for (int k = 0; k < h; ++k) pts.push_back({0, double(h - k)});
    return {{pts}};
}

uint64_t keyOf(Point p) {
    uint64_t x, y;
    // Adding 0.0 turns -0.0 into +0.0. The two compare equal but differ in their bits, so without
    // this one position could land in two buckets and get two ids.
    double px = p.x + 0.0, py = p.y + 0.0;
    std::memcpy(&x, &px, 8);
    std::memcpy(&y, &py, 8);
    return x * 0x9e3779b97f4a7c15ull ^ (y + 0x632be59bd9b4e019ull) * 0xbf58476d1ce4e5b9ull;
}

}  // namespace

const char* outlineName(Outline o) {
    switch (o) {
        case Outline::HeightField:
            return "height_field";
        case Outline::Star:
            return "star";
        case Outline::Comb:
            return "comb";
        case Outline::Spiral:
            return "spiral";
        case Outline::Cave:
            return "cave";
        case Outline::Holes:
            return "holes";
        case Outline::Collinear:
            return "collinear";
    }
    // Reached for a value outside the enum. A new outline needs a case here and in makeDomain, and
    // an entry in kOutlines.
    return "?";
}

size_t Domain::points() const {
    size_t n = 0;
    for (const auto& r : rings) n += r.size();
    return n;
}

Domain makeDomain(Outline o, int n) {
    switch (o) {
        case Outline::HeightField:
            return heightField(n);
        case Outline::Star:
            return star(n);
        case Outline::Comb:
            return comb(n);
        case Outline::Spiral:
            return spiral(n);
        case Outline::Cave:
            return cave(n);
        case Outline::Holes:
            return holes(n);
        case Outline::Collinear:
            return collinear(n);
    }
    return {};
}

std::string Check::summary() const {
    return std::to_string(triangles) + " triangles, " + std::to_string(nonDelaunay) + " non-Delaunay, " +
           std::to_string(missingRingEdges) + " ring edges missing";
}

Check checkTriangles(const Domain& d, const std::vector<Triangle>& triangles) {
    // Vertices by position (points are compared exactly, hashed by their bits).
    std::unordered_map<uint64_t, std::vector<std::pair<Point, uint32_t>>> ids;
    std::vector<Point> verts;
    // Returns the id of a position, giving out the next free one at first sight. Different points
    // may share a key, so the bucket is searched with ==. A corner that differs from its ring
    // point in the last bit becomes a new vertex, and the ring edges it should have covered show
    // up as missing.
    auto idOf = [&](Point p) {
        auto& bucket = ids[keyOf(p)];
        for (auto& [q, id] : bucket)
            if (q == p) return id;
        bucket.push_back({p, static_cast<uint32_t>(verts.size())});
        verts.push_back(p);
        return static_cast<uint32_t>(verts.size() - 1);
    };
    auto edgeKey = [](uint32_t a, uint32_t b) {
        // The smaller id goes in the high half, so both directions of an edge give one key: 7 to 3
        // and 3 to 7 both become 3 << 32 | 7.
        if (a > b) std::swap(a, b);
        return (uint64_t{a} << 32) | b;
    };
    std::unordered_map<uint64_t, char> ringEdges;
    // The modulo joins the last point of a ring to its first. The value 0 means not yet seen in a
    // triangle.
    for (const auto& ring : d.rings)
        for (size_t i = 0; i < ring.size(); ++i)
            ringEdges[edgeKey(idOf(ring[i]), idOf(ring[(i + 1) % ring.size()]))] = 0;

    struct Use {
        // Counts every triangle on the edge, while the arrays keep just the first two; a count of
        // 3 or more therefore still reveals an overused edge.
        int count = 0;
        uint32_t tri[2];
        uint32_t opposite[2];
    };
    std::unordered_map<uint64_t, Use> edges;
    edges.reserve(triangles.size() * 2);
    std::vector<std::array<uint32_t, 3>> ccw;
    ccw.reserve(triangles.size());
    for (const Triangle& t : triangles) {
        std::array<uint32_t, 3> c{idOf(t.a), idOf(t.b), idOf(t.c)};
        // inCircle is read below as positive for inside, which holds for counter-clockwise
        // corners, so clockwise triangles are turned round first.
        if (engine::geom::orient2d(verts[c[0]], verts[c[1]], verts[c[2]]) < 0) std::swap(c[1], c[2]);
        uint32_t ti = static_cast<uint32_t>(ccw.size());
        ccw.push_back(c);
        for (int k = 0; k < 3; ++k) {
            Use& u = edges[edgeKey(c[k], c[(k + 1) % 3])];
            if (u.count < 2) {
                u.tri[u.count] = ti;
                u.opposite[u.count] = c[(k + 2) % 3];
            }
            ++u.count;
        }
    }
    Check out;
    out.triangles = triangles.size();
    for (auto& [key, u] : edges) {
        auto ring = ringEdges.find(key);
        // Ring edges are constraints: the triangulation had to keep them, so they are marked as
        // seen and spared the circle test.
        if (ring != ringEdges.end()) {
            ring->second = 1;
            continue;
        }
        if (u.count != 2) {
            ++out.nonDelaunay;  // an open or overused edge off the rings is a fault too
            continue;
        }
        // One test per edge is enough: for two triangles on either side of it, each opposite
        // corner is inside the other's circle or neither is. Four points on one circle give 0 and
        // pass, so either diagonal of a square is accepted.
        const auto& c = ccw[u.tri[0]];
        if (engine::geom::inCircle(verts[c[0]], verts[c[1]], verts[c[2]], verts[u.opposite[1]]) > 0)
            ++out.nonDelaunay;
    }
    for (auto& [key, seen] : ringEdges)
        if (!seen) ++out.missingRingEdges;
    return out;
}

}  // namespace geombench
