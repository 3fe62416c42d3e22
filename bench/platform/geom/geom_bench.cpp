// Triangulation of generated ground and blob outlines, with and without an interior grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/platform/geom/outlines.h"
#include "platform/geom/polygon.h"

namespace {

using engine::geom::Point;
using engine::geom::Polygon;

// Times polygon triangulation on generated outlines. For BM_Triangulate, MakeInput builds a ground
// line, a wobbly loop or a box with that loop as its hole, with grid points inside if asked;
// BM_Outline takes its domains from geombench and checks one triangulation before its loop. Both
// construct a new Polygon in each iteration, so adding the points is part of the time. Shape
// values pass through the benchmark arguments as integers and index kShapeNames, so the two must
// keep the same order.
enum Shape { kHeightField = 0, kBlob = 1, kCave = 2 };
const char* kShapeNames[] = {"height_field", "blob", "cave"};

struct Input {
    std::vector<Point> outline;
    std::vector<Point> hole;  // the cave's hollow
    std::vector<Point> grid;  // the grid points inside the domain
};

// Open ground, 1 unit between points, closed by a flat skirt of 4 points.
std::vector<Point> HeightField(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(0, 1);
    std::vector<Point> pts;
    // The skirt takes 4 of the n points: for n = 100 the ground has 96 points at x = 0 to 95, and
    // last is 95.
    for (int i = 0; i < n - 4; ++i) {
        double x = i;
        // The two sines take at most 15 off the 30 and the noise is not negative, so the ground
        // stays at 15 or higher and can't cross the skirt at 0.
        pts.push_back({x, 30 + 10 * std::sin(x * 0.01) + 5 * std::sin(x * 0.13 + 1) + noise(rng)});
    }
    const double first = 0, last = n - 5;
    // The skirt runs from right to left, continuing from the last ground point, so that the ring
    // closes without crossing itself.
    pts.push_back({last, 0});
    pts.push_back({first + (last - first) * 0.66, 0});
    pts.push_back({first + (last - first) * 0.33, 0});
    pts.push_back({first, 0});
    return pts;
}

// A closed wobbly loop with about 1 unit between points.
std::vector<Point> Blob(int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(-0.2, 0.2);
    // A circle of this radius has a circumference of n, hence the spacing of about 1 unit; n =
    // 1000 gives about 159.
    const double radius = n / (2 * M_PI);
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        // The angle rises at each step and r stays positive, so the loop can't cross itself. For n
        // = 100 the radius is about 15.9, and r is at least 15.9 * 0.65 - 0.2, about 10.1.
        double r = radius * (1 + 0.25 * std::sin(3 * t) + 0.1 * std::sin(7 * t + 1)) + noise(rng);
        pts.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return pts;
}

Input MakeInput(Shape shape, int n, bool grid) {
    // The fixed seed gives the same outline for a shape and size on each run, and the same one
    // with and without the grid, so those cases can be compared.
    std::mt19937 rng(1234);
    Input in;
    if (shape == kHeightField) {
        in.outline = HeightField(n, rng);
    } else {
        std::vector<Point> blob = Blob(n, rng);
        if (shape == kBlob) {
            in.outline = blob;
        } else {
            // The box around the hollow, grown by a tenth of its size.
            double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
            for (const Point& p : blob) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            double gx = (maxX - minX) * 0.1, gy = (maxY - minY) * 0.1;
            in.outline = {{minX - gx, minY - gy},
                          {maxX + gx, minY - gy},
                          {maxX + gx, maxY + gy},
                          {minX - gx, maxY + gy}};
            in.hole = blob;
        }
    }
    if (!grid) return in;
    Polygon domain(in.outline);
    // With the hole in the domain, FilterInside also drops the grid points that fall in the
    // hollow.
    if (!in.hole.empty()) domain.AddHole(Polygon(in.hole));
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Point& p : in.outline) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Step 4 on the ground; on the loops a step that gives about 1.7 grid points per outline point.
    double area = (maxX - minX) * (maxY - minY);
    // A blob with n = 1000 gets a squared step of 0.6 * area / 1700, so about 1,700 grid points
    // lie inside if the blob covers 0.6 of its box.
    double step = shape == kHeightField ? 4.0 : std::sqrt(area / (1.7 * n) * (shape == kBlob ? 0.6 : 0.8));
    std::vector<Point> candidates;
    for (int j = 0; minY + j * step <= maxY; ++j) {
        for (int i = 0; minX + i * step <= maxX; ++i) {
            candidates.push_back({minX + i * step, minY + j * step});
        }
    }
    in.grid = domain.FilterInside(candidates);
    return in;
}

void BM_Triangulate(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const bool grid = state.range(2) != 0;
    const Input in = MakeInput(shape, n, grid);
    size_t triangles = 0;
    for (auto _ : state) {
        Polygon p(in.outline);
        if (!in.hole.empty()) p.AddHole(Polygon(in.hole));
        for (const Point& g : in.grid) p.AddSteinerPoint(g);
        if (!p.Triangulate()) state.SkipWithError("triangulation failed");
        triangles = p.Triangles().size();
        benchmark::DoNotOptimize(p.Triangles().data());
    }
    state.SetLabel(std::string(kShapeNames[shape]) + (grid ? "+grid" : ""));
    state.counters["points"] = double(in.outline.size() + in.hole.size() + in.grid.size());
    state.counters["steiner"] = double(in.grid.size());
    state.counters["triangles"] = double(triangles);
}

double P95(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    // Takes the value at rank ceil(0.95 * size), counted from 1: for 10 values that is rank 10,
    // the largest, at index 9. An empty list gives 0. The library passes one value per repetition,
    // not per iteration.
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(std::ceil(0.95 * s.size())) - 1)];
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int shape : {kHeightField, kBlob, kCave}) {
        for (int grid : {0, 1}) {
            // The order of the arguments must match the state.range() calls in BM_Triangulate and
            // the ArgNames below. The loops give 3 * 2 * 4 = 24 cases.
            for (int n : {100, 1000, 10000, 100000}) b->Args({shape, n, grid});
        }
    }
}

BENCHMARK(BM_Triangulate)
    ->Apply(Sizes)
    ->ArgNames({"shape", "n", "grid"})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p95", P95);

// The outline classes: the triangulation of each, checked once (outside the timing) for its triangle count,
// its unconstrained edges failing the exact in-circle test and its missing ring edges (both must be 0).
void BM_Outline(benchmark::State& state) {
    const auto outline = static_cast<geombench::Outline>(state.range(0));
    const geombench::Domain d = geombench::makeDomain(outline, static_cast<int>(state.range(1)));
    auto build = [&d] {
        // The first ring is the outer boundary and each later one becomes a hole.
        Polygon p(d.rings[0]);
        for (size_t i = 1; i < d.rings.size(); ++i) p.AddHole(Polygon(d.rings[i]));
        return p;
    };
    Polygon checked = build();
    if (!checked.Triangulate()) state.SkipWithError("triangulation failed");
    const geombench::Check c = geombench::checkTriangles(d, checked.Triangles());
    // SkipWithError doesn't leave the function, but after it the timed loop runs no iterations, so
    // a failed check gives an error in place of a time.
    if (c.nonDelaunay || c.missingRingEdges) state.SkipWithError(c.summary().c_str());
    for (auto _ : state) {
        Polygon p = build();
        p.Triangulate();
        benchmark::DoNotOptimize(p.Triangles().data());
    }
    state.SetLabel(geombench::outlineName(outline));
    state.counters["points"] = double(d.points());
    state.counters["triangles"] = double(c.triangles);
    state.counters["non_delaunay"] = double(c.nonDelaunay);
}

// A sanitizer build (the ctest smoke run) takes the 1,000-point outlines only.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOutlineSizes[] = {1000};
#else
constexpr int kOutlineSizes[] = {1000, 10000, 100000};
#endif

void OutlineSizes(benchmark::internal::Benchmark* b) {
    for (geombench::Outline o : geombench::kOutlines) {
        for (int n : kOutlineSizes) b->Args({static_cast<int>(o), n});
    }
}

BENCHMARK(BM_Outline)->Apply(OutlineSizes)->ArgNames({"outline", "n"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
