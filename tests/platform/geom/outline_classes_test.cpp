// Outline shapes that stress the insertion order and the constraint recovery: long edges that cross many
// triangles (star, comb), long collinear runs and spirals (where inserting in ring order builds fans), many
// rings. Every ring edge must be an edge of the result and every other interior edge locally Delaunay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/geom/polygon.h"
#include "platform/geom/predicates.h"

namespace engine::geom {
namespace {

using Ring = std::vector<Point>;
constexpr double kTau = 6.283185307179586;

struct Shape {
    std::string name;
    std::vector<Ring> rings;  // the outline, then holes
};

Shape Star(int spikes) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    Ring r;
    for (int i = 0; i < spikes; ++i) {
        double a = kTau * i / spikes, b = a + kTau / (2 * spikes);
        double outer = 100 * (0.8 + 0.2 * u(rng)), inner = 2 * (0.5 + u(rng));
        r.push_back({outer * std::cos(a), outer * std::sin(a)});
        r.push_back({inner * std::cos(b), inner * std::sin(b)});
    }
    return {"star_" + std::to_string(spikes) + "_spikes", {r}};
}

Shape Comb(int teeth) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    Ring r;
    const double height = 2.0 * teeth;
    for (int i = 0; i < teeth; ++i) {
        double x = 2.0 * i, h = height * (0.3 + 0.7 * u(rng));
        r.insert(r.end(), {{x, 0}, {x + 0.2, h}, {x + 0.8, h}, {x + 1, 0}});
    }
    r.push_back({2.0 * teeth - 1, -height / 8});
    r.push_back({0, -height / 8});
    return {"comb_" + std::to_string(teeth) + "_teeth", {r}};
}

// A box whose bottom is one long run of collinear points: in ring order the first point up its side would
// flip a fan across the whole run.
Shape CollinearBox(int bottom, int side) {
    Ring r;
    for (int k = 0; k < bottom; ++k) r.push_back({double(k), 0});
    for (int k = 0; k < side; ++k) r.push_back({double(bottom), double(k)});
    for (int k = 0; k < bottom; ++k) r.push_back({double(bottom - k), double(side)});
    for (int k = 0; k < side; ++k) r.push_back({0, double(side - k)});
    return {"collinear_box_" + std::to_string(bottom) + "_by_" + std::to_string(side), {r}};
}

Shape Spiral(int perSide) {
    const double theta = 6 * kTau, b = 2.0 * perSide / (8 * theta + theta * theta), c = 4 * b,
                 w = kTau * b / 4;
    const double length = c * theta + b * theta * theta / 2;
    Ring outer, inner;
    for (int k = 0; k < perSide; ++k) {
        double s = length * k / (perSide - 1), t = (-c + std::sqrt(c * c + 2 * b * s)) / b, rad = c + b * t;
        outer.push_back({(rad + w) * std::cos(t), (rad + w) * std::sin(t)});
        inner.push_back({(rad - w) * std::cos(t), (rad - w) * std::sin(t)});
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return {"spiral_" + std::to_string(2 * perSide) + "_points", {outer}};
}

Shape RoundHoles(int perRow) {
    Shape s{"box_with_" + std::to_string(perRow * perRow) + "_round_holes", {}};
    const double side = 10.0 * perRow;
    s.rings.push_back({{0, 0}, {side, 0}, {side, side}, {0, side}});
    for (int j = 0; j < perRow; ++j) {
        for (int i = 0; i < perRow; ++i) {
            Ring h;
            for (int k = 0; k < 12; ++k) {
                double a = kTau * (k + 0.3 * j) / 12;
                h.push_back({10.0 * i + 5 + 3 * std::cos(a), 10.0 * j + 5 + 3 * std::sin(a)});
            }
            s.rings.push_back(h);
        }
    }
    return s;
}

// A star-shaped ring of integer points at random radii: among these, rings whose constraint recovery meets a
// cavity with a slit (a vertex all of whose triangles the new edge crosses).
Shape IntegerStar(uint32_t seed, int n) {
    std::mt19937 rng(seed);
    Ring r;
    for (int i = 0; i < n; ++i) {
        double a = kTau * i / n, rad = 10 + double(rng() % 40);
        r.push_back({std::round(rad * std::cos(a)), std::round(rad * std::sin(a))});
    }
    return {"integer_star_seed_" + std::to_string(seed), {r}};
}

bool lexLess(Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

class OutlineClasses : public ::testing::TestWithParam<Shape> {};

TEST_P(OutlineClasses, RingEdgesPresentAndEveryOtherEdgeDelaunay) {
    const Shape& shape = GetParam();
    Polygon p(shape.rings[0]);
    for (size_t i = 1; i < shape.rings.size(); ++i) p.AddHole(Polygon(shape.rings[i]));
    TriangulateResult r = p.Triangulate();
    ASSERT_TRUE(r.ok) << r.error;

    // Vertices by position, over the rings as the polygon keeps them (repeats dropped).
    std::vector<Point> verts;
    for (const Ring& ring : p.Rings()) verts.insert(verts.end(), ring.begin(), ring.end());
    std::sort(verts.begin(), verts.end(), lexLess);
    verts.erase(std::unique(verts.begin(), verts.end()), verts.end());
    auto id = [&](Point q) {
        auto it = std::lower_bound(verts.begin(), verts.end(), q, lexLess);
        return (it != verts.end() && *it == q) ? static_cast<int64_t>(it - verts.begin()) : int64_t{-1};
    };
    auto key = [](int64_t a, int64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
    std::map<std::pair<int64_t, int64_t>, std::vector<std::pair<size_t, int64_t>>> edges;
    const std::vector<Triangle>& tris = p.Triangles();
    for (size_t t = 0; t < tris.size(); ++t) {
        ASSERT_LT(orient2d(tris[t].a, tris[t].b, tris[t].c), 0) << "not clockwise";
        const std::array<int64_t, 3> c{id(tris[t].a), id(tris[t].b), id(tris[t].c)};
        for (int64_t v : c) ASSERT_GE(v, 0) << "a corner that is no ring vertex";
        for (int k = 0; k < 3; ++k) edges[key(c[k], c[(k + 1) % 3])].push_back({t, c[(k + 2) % 3]});
    }
    std::map<std::pair<int64_t, int64_t>, bool> ringEdges;
    for (const Ring& ring : p.Rings()) {
        for (size_t i = 0; i < ring.size(); ++i) {
            auto k = key(id(ring[i]), id(ring[(i + 1) % ring.size()]));
            ringEdges[k] = true;
            EXPECT_TRUE(edges.count(k)) << "ring edge missing at " << ring[i].x << "," << ring[i].y;
        }
    }
    size_t open = 0;
    for (const auto& [k, users] : edges) {
        ASSERT_LE(users.size(), 2u);
        if (users.size() == 1) {
            ++open;
            EXPECT_TRUE(ringEdges.count(k)) << "open edge off the rings";
            continue;
        }
        if (ringEdges.count(k)) continue;
        const Triangle& t = tris[users[0].first];
        EXPECT_LE(inCircle(t.a, t.c, t.b, verts[users[1].second]), 0)
            << "edge not Delaunay at " << verts[k.first].x << "," << verts[k.first].y;
    }
    // Euler for a domain with holes: T = 2V - (open edges) - 2 + 2 * holes.
    EXPECT_EQ(tris.size() + open + 2, 2 * verts.size() + 2 * (p.Rings().size() - 1));
}

std::vector<Shape> Shapes() {
    return {Star(40),
            Star(600),
            Comb(30),
            Comb(500),
            CollinearBox(2200, 40),
            Spiral(1500),
            RoundHoles(12),
            IntegerStar(12846, 166),
            IntegerStar(98067, 127),
            IntegerStar(127158, 98)};
}

INSTANTIATE_TEST_SUITE_P(Triangulate, OutlineClasses, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::geom
