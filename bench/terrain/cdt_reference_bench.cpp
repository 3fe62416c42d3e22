// Our triangulation against a reference library: the outline classes of bench/platform/geom and the terrain
// fill domains, each with the reference's insertion methods, as a table of medians and ratios. Built only
// with -DTERRAIN_BENCH_CGAL=ON; nothing else may include or link the library. The no-intersection tag is the
// current name of what older releases called No_intersection_tag.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/platform/geom/outlines.h"
#include "bench/terrain/terrain_inputs.h"
#include "platform/geom/polygon.h"
#include "terrain/Tarn2D_FillTriangulator.h"

namespace {

using engine::geom::Point;
using engine::geom::Triangle;
using geombench::Domain;
using Clock = std::chrono::steady_clock;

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
using NoIntersection = CGAL::No_constraint_intersection_requiring_constructions_tag;
using ExactPredicates = CGAL::Exact_predicates_tag;

// Nesting by flood fill from the outside: crossing a constraint raises the depth. Returns the inside count
// and, when out is given, the inside triangles.
template <class Tag>
size_t markInside(Cdt<Tag>& cdt, std::vector<Triangle>* out) {
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info().nesting = -1;
    std::deque<std::pair<typename Cdt<Tag>::Face_handle, int>> queue{{cdt.infinite_face(), 0}};
    size_t inside = 0;
    while (!queue.empty()) {
        auto [f, depth] = queue.front();
        queue.pop_front();
        if (f->info().nesting != -1) continue;
        f->info().nesting = depth;
        if (depth % 2 == 1 && !cdt.is_infinite(f)) {
            ++inside;
            if (out) {
                auto p = [&](int i) { return Point{f->vertex(i)->point().x(), f->vertex(i)->point().y()}; };
                out->push_back({p(0), p(1), p(2)});
            }
        }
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

// All points spatially sorted, then the constraints between them.
template <class Tag>
size_t referenceBatch(const Domain& d, const std::vector<Point>& steiner, std::vector<Triangle>* out) {
    Cdt<Tag> cdt;
    std::vector<K::Point_2> points;
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (auto& ring : d.rings) {
        size_t base = points.size();
        for (auto& p : ring) points.emplace_back(p.x, p.y);
        for (size_t i = 0; i < ring.size(); ++i) edges.emplace_back(base + i, base + (i + 1) % ring.size());
    }
    cdt.insert_constraints(points.begin(), points.end(), edges.begin(), edges.end());
    std::vector<K::Point_2> extra;
    for (auto& p : steiner) extra.emplace_back(p.x, p.y);
    cdt.insert(extra.begin(), extra.end());
    return markInside(cdt, out);
}

// Each ring as one closed polyline, its points inserted in ring order with their constraints.
template <class Tag>
size_t referencePolyline(const Domain& d, const std::vector<Point>& steiner, std::vector<Triangle>* out) {
    Cdt<Tag> cdt;
    for (auto& ring : d.rings) {
        std::vector<K::Point_2> points;
        for (auto& p : ring) points.emplace_back(p.x, p.y);
        cdt.insert_constraint(points.begin(), points.end(), true);
    }
    std::vector<K::Point_2> extra;
    for (auto& p : steiner) extra.emplace_back(p.x, p.y);
    cdt.insert(extra.begin(), extra.end());
    return markInside(cdt, out);
}

size_t ours(const Domain& d, const std::vector<Point>& steiner, std::vector<Triangle>* out) {
    engine::geom::Polygon poly(d.rings[0]);
    for (size_t i = 1; i < d.rings.size(); ++i) poly.AddHole(engine::geom::Polygon(d.rings[i]));
    for (auto& p : steiner) poly.AddSteinerPoint(p);
    poly.Triangulate();
    if (out) *out = poly.Triangles();
    return poly.Triangles().size();
}

using Method = std::function<size_t(std::vector<Triangle>*)>;

struct Timing {
    double ms = -1;  // median; negative when skipped
    size_t triangles = 0;
};

// The medians of a few runs of each method, taken in turns (ours, then every reference method, again and
// again) so that a change in the machine's load falls on all of them alike. A method stops after a run that
// takes over a second.
std::vector<Timing> timeInTurns(const std::vector<const Method*>& methods, int reps) {
    std::vector<std::vector<double>> runs(methods.size());
    std::vector<Timing> out(methods.size());
    for (int r = 0; r < reps; ++r) {
        for (size_t m = 0; m < methods.size(); ++m) {
            if (!methods[m] || (!runs[m].empty() && runs[m].back() > 1000)) continue;
            auto start = Clock::now();
            out[m].triangles = (*methods[m])(nullptr);
            runs[m].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    for (size_t m = 0; m < methods.size(); ++m) {
        if (runs[m].empty()) continue;
        std::sort(runs[m].begin(), runs[m].end());
        out[m].ms = runs[m][runs[m].size() / 2];
    }
    return out;
}

std::string fmt(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

struct Row {
    std::string name;
    Method oursMethod;
    std::vector<std::pair<std::string, Method>> reference;
    Domain check;  // the rings that the checked edges belong to
};

// A method that took this many times our time (and over 50 ms) is not run at the next, larger size: it is
// out of the running there, and quadratic methods would take minutes.
constexpr double kSkipAfterRatio = 20;

void runRows(const std::string& title, const std::vector<int>& sizes, int reps,
             const std::function<Row(int)>& makeRow, std::map<std::string, double>& slow) {
    for (int n : sizes) {
        Row row = makeRow(n);
        std::vector<Triangle> tris;
        row.oursMethod(&tris);
        geombench::Check ourCheck = geombench::checkTriangles(row.check, tris);
        const int runs = n >= 100000 ? std::min(reps, 3) : n >= 10000 ? reps : 3 * reps;
        std::vector<const Method*> methods{&row.oursMethod};
        for (auto& [name, m] : row.reference)
            methods.push_back(slow.count(title + row.name + name) ? nullptr : &m);
        std::vector<Timing> times = timeInTurns(methods, runs);
        const Timing& o = times[0];
        std::string line = "| " + title + " " + row.name + " | " + std::to_string(n) + " | " + fmt(o.ms, 2);
        double best = 1e300;
        std::string bestName, notes;
        for (size_t k = 0; k < row.reference.size(); ++k) {
            const std::string& name = row.reference[k].first;
            std::string key = title + row.name + name;
            if (slow.count(key)) {
                line += " | (" + fmt(slow[key], 0) + " at n / 10)";
                continue;
            }
            const Timing& r = times[k + 1];
            if (r.ms > 50 && r.ms > kSkipAfterRatio * o.ms) slow[key] = r.ms;
            line += " | " + fmt(r.ms, 2);
            if (r.triangles != o.triangles)
                notes += " " + name + " gives " + std::to_string(r.triangles) + ";";
            if (r.ms < best) best = r.ms, bestName = name;
        }
        // The fastest reference method's triangles get the same check as ours.
        for (auto& [name, m] : row.reference) {
            if (name != bestName) continue;
            std::vector<Triangle> ref;
            m(&ref);
            geombench::Check c = geombench::checkTriangles(row.check, ref);
            if (c.nonDelaunay || c.missingRingEdges) notes += " reference: " + c.summary() + ";";
        }
        if (ourCheck.nonDelaunay || ourCheck.missingRingEdges) notes += " ours: " + ourCheck.summary() + ";";
        line += " | " + fmt(o.ms / best, 2) + " | " + bestName + " | " + std::to_string(o.triangles) + notes +
                " |";
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

template <class Tag>
Method batch(const Domain& d, const std::vector<Point>& s) {
    return [&d, &s](std::vector<Triangle>* out) { return referenceBatch<Tag>(d, s, out); };
}
template <class Tag>
Method polyline(const Domain& d, const std::vector<Point>& s) {
    return [&d, &s](std::vector<Triangle>* out) { return referencePolyline<Tag>(d, s, out); };
}
// The reference's four insertion methods on one domain and its inner points.
std::vector<std::pair<std::string, Method>> referenceMethods(const Domain& d, const std::vector<Point>& s) {
    return {{"batch", batch<NoIntersection>(d, s)},
            {"batch exact", batch<ExactPredicates>(d, s)},
            {"polyline", polyline<NoIntersection>(d, s)},
            {"polyline exact", polyline<ExactPredicates>(d, s)}};
}

// The terrain fill domains: the skirt and the inverted cave, as the fill wrapper sees them.
struct FillInput {
    terrainbench::Points outline;  // with the skirt points
    bool inverted = false;
    Domain domain;
    std::vector<Point> steiner;  // the grid points inside, when asked for
};

FillInput fillInput(terrainbench::Shape shape, int n, bool grid) {
    FillInput in;
    in.outline = terrainbench::shapePoints(shape, n);
    in.inverted = shape == terrainbench::Shape::Cave;
    if (shape == terrainbench::Shape::HeightField) {
        float f = in.outline.front().x, l = in.outline.back().x;
        for (float k : {0.f, 0.33f, 0.66f, 1.f}) in.outline.push_back({l + (f - l) * k, -12});
    }
    std::vector<Point> pts;
    for (auto p : in.outline) pts.push_back({p.x, p.y});
    engine::geom::Polygon poly(pts);
    if (in.inverted) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (auto& p : poly.Points()) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        engine::geom::Polygon box({{x0 - 8, y0 - 8}, {x1 + 8, y0 - 8}, {x1 + 8, y1 + 8}, {x0 - 8, y1 + 8}});
        box.AddHole(poly);
        poly = box;
    }
    in.domain.rings = poly.Rings();
    if (grid) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (auto& p : in.domain.rings[0]) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // The grid as the fill makes it, step 4, capped at the same 4,000,000 points.
        std::vector<Point> g;
        double cols = std::floor((x1 - x0) / 4), rows = std::floor((y1 - y0) / 4);
        if (cols * rows > 4000000) rows = std::max(1.0, std::floor(4000000 / std::max(1.0, cols)));
        for (int j = 1; j <= rows && y0 + j * 4 <= y1; ++j)
            for (int i = 1; i <= cols && x0 + i * 4 <= x1; ++i) g.push_back({x0 + i * 4, y0 + j * 4});
        in.steiner = poly.FilterInside(g);
    }
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{1000, 10000};
    int reps = 5;
    std::string only;  // rows whose title holds this
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0) sizes = {1000, 10000, 100000};
        if (std::strcmp(argv[i], "--quick") == 0) sizes = {1000};
        if (std::strncmp(argv[i], "--reps=", 7) == 0) reps = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
    }
    auto wanted = [&](const std::string& title) { return title.find(only) != std::string::npos; };
    std::printf(
        "| outline | points | ours ms | reference batch | reference batch, exact predicates | reference "
        "polyline | reference polyline, exact predicates | ours / fastest | fastest | triangles |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n");
    static const std::vector<Point> kNone;
    std::map<std::string, double> slow;
    for (geombench::Outline o : geombench::kOutlines) {
        if (!wanted(geombench::outlineName(o))) continue;
        std::vector<Domain> keep;
        keep.reserve(sizes.size());
        runRows(
            geombench::outlineName(o), sizes, reps,
            [&](int n) {
                keep.push_back(geombench::makeDomain(o, n));
                const Domain& d = keep.back();
                Row row;
                row.check = d;
                row.oursMethod = [&d](std::vector<Triangle>* out) { return ours(d, kNone, out); };
                row.reference = referenceMethods(d, kNone);
                return row;
            },
            slow);
    }
    // The fill path: our whole fill wrapper (intersection test included) on the terrain outline.
    for (terrainbench::Shape s :
         {terrainbench::Shape::HeightField, terrainbench::Shape::Blob, terrainbench::Shape::Cave}) {
        const std::string title = std::string("fill ") + terrainbench::shapeName(s);
        if (!wanted(title)) continue;
        std::vector<FillInput> keep;
        keep.reserve(sizes.size());
        runRows(
            title, sizes, reps,
            [&](int n) {
                keep.push_back(fillInput(s, n, false));
                const FillInput& in = keep.back();
                Row row;
                row.check = in.domain;
                row.oursMethod = [&in](std::vector<Triangle>* out) {
                    terrainbench::Points pts = in.outline;
                    auto idx = game::Tarn2D_FillTriangulator::Triangulate(pts, in.inverted, {8, 8}, 0);
                    if (out) {
                        out->clear();
                        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
                            auto p = [&](size_t i) { return Point{pts[idx[i]].x, pts[idx[i]].y}; };
                            out->push_back({p(k), p(k + 1), p(k + 2)});
                        }
                    }
                    return idx.size() / 3;
                };
                row.reference = referenceMethods(in.domain, kNone);
                return row;
            },
            slow);
    }
    // The same domains with the fill's grid of inner points (step 4), through the polygon facility.
    for (terrainbench::Shape s :
         {terrainbench::Shape::HeightField, terrainbench::Shape::Blob, terrainbench::Shape::Cave}) {
        const std::string title = std::string("grid ") + terrainbench::shapeName(s);
        if (!wanted(title)) continue;
        std::vector<FillInput> keep;
        keep.reserve(sizes.size());
        runRows(
            title, sizes, reps,
            [&](int n) {
                keep.push_back(fillInput(s, n, true));
                const FillInput& in = keep.back();
                Row row;
                row.check = in.domain;
                row.oursMethod = [&in](std::vector<Triangle>* out) {
                    return ours(in.domain, in.steiner, out);
                };
                row.reference = referenceMethods(in.domain, in.steiner);
                return row;
            },
            slow);
    }
    return 0;
}
