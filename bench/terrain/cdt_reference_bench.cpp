// Our triangulation against a reference library on the same polygons, Steiner points and nesting flood
// fill. Built only with -DTERRAIN_BENCH_CGAL=ON; nothing else may include or link the library. The
// no-intersection tag is the current name of what older releases called No_intersection_tag.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "bench/terrain/terrain_inputs.h"
#include "platform/geom/polygon.h"

namespace {

using namespace terrainbench;
using engine::geom::Point;

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
struct FaceInfo {
    int nesting = -1;
};
using Vb = CGAL::Triangulation_vertex_base_2<K>;
using Fbb = CGAL::Triangulation_face_base_with_info_2<FaceInfo, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K, Fbb>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
template <class Tag>
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, Tag>;

// The domain as our facility sees it: rings without repeats, and the grid points it keeps.
struct Domain {
    std::vector<std::vector<Point>> rings;
    std::vector<Point> steiner;
};

Domain domainOf(Shape shape, int n, bool grid) {
    Points pts = shapePoints(shape, n);
    bool closed = shapeClosed(shape);
    std::vector<Point> outline;
    for (auto p : pts) outline.push_back({p.x, p.y});
    if (!closed) {
        double f = outline.front().x, l = outline.back().x;
        for (double k : {0.0, 0.33, 0.66, 1.0}) outline.push_back({l + (f - l) * k, -12});
    }
    engine::geom::Polygon poly(outline);
    if (shape == Shape::Cave) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (auto& p : poly.Points()) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        engine::geom::Polygon box({{x0 - 8, y0 - 8}, {x1 + 8, y0 - 8}, {x1 + 8, y1 + 8}, {x0 - 8, y1 + 8}});
        box.AddHole(poly);
        poly = box;
    }
    Domain d;
    d.rings = poly.Rings();
    if (grid) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (auto& p : d.rings[0]) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // The grid as the fill makes it, capped at the same 4,000,000 points.
        std::vector<Point> g;
        double cols = std::floor((x1 - x0) / 4), rows = std::floor((y1 - y0) / 4);
        if (cols * rows > 4000000) rows = std::max(1.0, std::floor(4000000 / std::max(1.0, cols)));
        for (int j = 1; j <= rows && y0 + j * 4 <= y1; ++j)
            for (int i = 1; i <= cols && x0 + i * 4 <= x1; ++i) g.push_back({x0 + i * 4, y0 + j * 4});
        d.steiner = poly.FilterInside(g);
    }
    return d;
}

template <class Tag>
size_t triangulateReference(const Domain& d) {
    Cdt<Tag> cdt;
    std::vector<K::Point_2> points;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (auto& ring : d.rings) {
        size_t base = points.size();
        for (auto& p : ring) points.emplace_back(p.x, p.y);
        for (size_t i = 0; i < ring.size(); ++i) edges.emplace_back(base + i, base + (i + 1) % ring.size());
    }
    cdt.insert_constraints(points.begin(), points.end(), edges.begin(), edges.end());
    std::vector<K::Point_2> steiner;
    for (auto& p : d.steiner) steiner.emplace_back(p.x, p.y);
    cdt.insert(steiner.begin(), steiner.end());
    // Nesting by flood fill from the outside: crossing a constraint raises the depth.
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info().nesting = -1;
    std::deque<std::pair<typename Cdt<Tag>::Face_handle, int>> queue{{cdt.infinite_face(), 0}};
    size_t inside = 0;
    while (!queue.empty()) {
        auto [f, depth] = queue.front();
        queue.pop_front();
        if (f->info().nesting != -1) continue;
        f->info().nesting = depth;
        if (depth % 2 == 1 && !cdt.is_infinite(f)) ++inside;
        for (int i = 0; i < 3; ++i) {
            auto nb = f->neighbor(i);
            if (nb->info().nesting != -1) continue;
            if (cdt.is_constrained({f, i}))
                queue.emplace_back(nb, depth + 1);
            else
                queue.emplace_front(nb, depth);
        }
    }
    return inside;
}

size_t triangulateOurs(const Domain& d) {
    engine::geom::Polygon poly(d.rings[0]);
    for (size_t i = 1; i < d.rings.size(); ++i) poly.AddHole(engine::geom::Polygon(d.rings[i]));
    for (auto& p : d.steiner) poly.AddSteinerPoint(p);
    poly.Triangulate();
    return poly.Triangles().size();
}

void Ours(benchmark::State& state, Shape s, int n, bool grid) {
    Domain d = domainOf(s, n, grid);
    size_t t = 0;
    for (auto _ : state) t = triangulateOurs(d);
    state.counters["triangles"] = static_cast<double>(t);
}

template <class Tag>
void Reference(benchmark::State& state, Shape s, int n, bool grid) {
    Domain d = domainOf(s, n, grid);
    size_t t = 0;
    for (auto _ : state) t = triangulateReference<Tag>(d);
    state.counters["triangles"] = static_cast<double>(t);
}

}  // namespace

int main(int argc, char** argv) {
    bool full = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            full = true;
        else
            args.push_back(argv[i]);
    }
    std::vector<int> sizes{1000};
    if (full) sizes = {1000, 10000, 100000};
    for (Shape s : {Shape::HeightField, Shape::Blob, Shape::Cave})
        for (int n : sizes)
            for (bool grid : {false, true}) {
                std::string tail =
                    std::string(shapeName(s)) + "/" + std::to_string(n) + (grid ? "/grid4" : "/bare");
                benchmark::RegisterBenchmark(("Ours/" + tail).c_str(),
                                             [=](benchmark::State& st) { Ours(st, s, n, grid); })
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
                benchmark::RegisterBenchmark(
                    ("ReferenceNoIntersection/" + tail).c_str(),
                    [=](benchmark::State& st) {
                        Reference<CGAL::No_constraint_intersection_requiring_constructions_tag>(st, s, n,
                                                                                                grid);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
                benchmark::RegisterBenchmark(
                    ("ReferenceExactPredicates/" + tail).c_str(),
                    [=](benchmark::State& st) { Reference<CGAL::Exact_predicates_tag>(st, s, n, grid); })
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
