// Terrain build benchmarks. By default only the 100- and 1,000-point inputs run (100 alone in a sanitizer
// build, as the ctest smoke run is); `--full` runs 100, 1,000, 10,000 and 100,000 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/terrain/terrain_inputs.h"
#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/geom/predicates.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_FillTriangulator.h"
#include "terrain/Tarn2D_Path.h"
#include "terrain/TerrainRegistry.h"

namespace {

using namespace terrainbench;
using engine::Vec2;
using game::FillKind;
using game::Tarn2DT_PathTerrain;
using Clock = std::chrono::steady_clock;

// The engine must exist before a terrain is made and must outlive the shared material. main drops
// gMaterial first and then gEngine. When main returns early on a bad argument, static destruction
// keeps the same order, because gMaterial is declared second.
std::unique_ptr<engine::Headless> gEngine;
std::shared_ptr<game::Tarn2DT_Material> gMaterial;

// Builds a material without image files: blank textures and hand-placed rectangles. With
// emptyTopBody the first descriptor ends with no body rectangles, which Corpus uses for its
// empty-body cases.
std::shared_ptr<game::Tarn2DT_Material> makeMaterial(bool emptyTopBody) {
    auto m = std::make_shared<game::Tarn2DT_Material>("Bench/atlas");
    m->edge = std::make_shared<engine::Material>();
    m->edge->mainTexture = engine::Texture2D::create(256, 128);
    m->fill = std::make_shared<engine::Material>();
    m->fill->mainTexture = engine::Texture2D::create(128, 128);
    // The loop index is both the slot in descriptors and the EdgeDirection value, so the two have
    // to stay in step.
    for (int d = 0; d < 4; ++d) {
        auto& s = m->descriptors[static_cast<size_t>(d)];
        s.applyTo = static_cast<game::EdgeDirection>(d);
        // The rectangles tile the 256 by 128 edge texture without overlap. In the upper row
        // direction 0 has bodies over x 0 to 192, then the caps at 192 and 224, ending at 224 + 32
        // = 256. In the lower row the other directions have bodies over x 0 to 128, then the inner
        // caps up to 192.
        s.leftCap = {192, 0, 32, 64};
        s.rightCap = {224, 0, 32, 64};
        s.innerLeftCap = {128, 64, 32, 64};
        s.innerRightCap = {160, 64, 32, 64};
        if (d == 0)
            s.body.rects() = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}};
        else
            s.body.rects() = {{0, 64, 64, 64}, {64, 64, 64, 64}};
    }
    if (emptyTopBody) m->descriptors[0].body.rects().clear();
    return m;
}

// Made on first use and then shared by the terrains that ask for no other material, so a benchmark
// must not change it. A case that needs a different one calls makeMaterial itself.
std::shared_ptr<game::Tarn2DT_Material> material() {
    if (!gMaterial) gMaterial = makeMaterial(false);
    return gMaterial;
}

// Smooth turns on smoothPath and Split turns on fillSplit; no variant sets both.
enum class Variant { Plain, Smooth, Split };
const char* variantName(Variant v) {
    return v == Variant::Plain ? "plain" : v == Variant::Smooth ? "smooth" : "split";
}

// Creates a scene object with the path, the mesh components and the terrain, and returns the
// terrain unbuilt as far as the caller is concerned: callers set their last options and then call
// Build. The path is filled in and the terrain added after the components beside it. The world
// owns the object, so the pointer is valid until dispose.
Tarn2DT_PathTerrain* makeTerrain(const Points& points, bool closed, FillKind fill, Variant v,
                                 std::shared_ptr<game::Tarn2DT_Material> mat = material()) {
    engine::SceneObject* o = engine::createObject("Bench");
    o->setLayer(10);
    auto* path = o->add<game::Tarn2D_Path>();
    path->pathVerts = points;
    path->closed = closed;
    o->add<engine::MeshHolder>();
    o->add<engine::MeshRenderer>();
    auto* t = o->add<Tarn2DT_PathTerrain>();
    t->fill = fill;
    t->fillY = -12;
    // measure adds 16 to the width and height of the cave's bounds, twice this 8, so a change here
    // has to be made there too.
    t->invertFillBorder = {8, 8};
    t->smoothPath = v == Variant::Smooth;
    t->fillSplit = v == Variant::Split;
    t->fillSplitDistance = 4;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(std::move(mat)), false, false);
    return t;
}

// Destroys the whole scene object, path and mesh components included, at once and not at the end
// of a frame. The terrain pointer must not be used afterwards.
void dispose(Tarn2DT_PathTerrain* t) { engine::World::current().destroyNow(&t->object()); }

// The fill outline as AddFill makes it.
Points fillOutline(Tarn2DT_PathTerrain& t) {
    auto* m = t.GetMaterial();
    // The 256 is the width of the edge texture from makeMaterial, and it turns the width in
    // texture coordinates back into pixels before the division by pixelsPerUnit. The max keeps a
    // splitCount of 0 from dividing by zero.
    float spacing = t.splitDist * m->ToUV(m->GetBody(game::EdgeDirection::Top, 0)).width *
                    (256.f / t.pixelsPerUnit) / static_cast<float>(std::max(1, t.splitCount));
    Points outline = t.GetVertsForFill(spacing);
    // A skirt is closed along fillY by four points running from below the last outline point back
    // to below the first. With first x 0 and last x 100 they lie at 100, 67, 34 and 0. An empty
    // outline has no ends to read and stays empty.
    if (t.fill == FillKind::Skirt && !outline.empty()) {
        float f = outline.front().x, l = outline.back().x;
        for (float k : {0.f, 0.33f, 0.66f, 1.f}) outline.push_back({l + (f - l) * k, t.fillY});
    }
    return outline;
}

// Nearest-rank percentile on a sorted copy; an empty sample gives 0. For the 5 repetitions used
// below, ceil(0.95 * 5) = 5 picks index 4, which is the largest value.
double p95(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[static_cast<size_t>(std::ceil(0.95 * static_cast<double>(s.size()))) - 1];
}

// Hashes the raw bytes of positions, texture coordinates and the triangle indices of each submesh,
// in that order. The comparison is bitwise, so even 0.0 against -0.0 counts as a difference.
// Vertex colours are not covered.
uint64_t meshHash(const engine::Mesh& m) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(m.vertices().data(), m.vertices().size() * sizeof(engine::Vec3));
    mix(m.uv().data(), m.uv().size() * sizeof(Vec2));
    for (int s = 0; s < m.subMeshCount(); ++s)
        mix(m.getTriangles(s).data(), m.getTriangles(s).size() * sizeof(int));
    return h;
}

// One world step outside the timing, as every game frame has: Box2D forgets the proxies it moved only in a
// step, and removing fixtures that are still listed costs a scan of that list each.
void settle(benchmark::State& state) {
    state.PauseTiming();
    gEngine->runFrames(1, 0.02);
    state.ResumeTiming();
}

// 1. The triangulation alone, on the outline a full build hands it.
void Triangulation(benchmark::State& state, Shape shape, int n, bool grid) {
    auto* t = makeTerrain(shapePoints(shape, n), shapeClosed(shape), shapeFill(shape), Variant::Plain);
    Points outline = fillOutline(*t);
    size_t triangles = 0;
    for (auto _ : state) {
        // The triangulator rewrites the points it is given, so each iteration starts from a fresh
        // copy. The copy is part of the measured time.
        Points pts = outline;
        auto idx = game::Tarn2D_FillTriangulator::Triangulate(pts, shape == Shape::Cave, t->invertFillBorder,
                                                              grid ? 4.f : 0.f);
        triangles = idx.size() / 3;
        benchmark::DoNotOptimize(idx.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["outline"] = static_cast<double>(outline.size());
    dispose(t);
}

// 2 and 3. Build(true) or Build(false), colliders and Box2D fixtures included, with sizes and allocations.
void Build(benchmark::State& state, Shape shape, int n, bool full, Variant v) {
    // The collider is made and one frame stepped before the loop, so that the first timed build
    // replaces settled fixtures just as the later ones do.
    auto* t = makeTerrain(shapePoints(shape, n), shapeClosed(shape), shapeFill(shape), v);
    t->createCollider = true;
    t->RecreateCollider();
    engine::Physics::syncTransforms();
    gEngine->runFrames(1, 0.02);
    uint64_t allocs = 0;
    for (auto _ : state) {
        uint64_t before = benchsupport::allocationCount();
        t->Build(full);
        engine::Physics::syncTransforms();
        // The count is read before settle, so allocations made by the untimed world step stay out
        // of it.
        allocs += benchsupport::allocationCount() - before;
        settle(state);
    }
    auto mesh = t->GetMesh();
    state.counters["vertices"] = static_cast<double>(mesh->vertices().size());
    size_t tris = 0;
    for (int s = 0; s < mesh->subMeshCount(); ++s) tris += mesh->getTriangles(s).size() / 3;
    state.counters["triangles"] = static_cast<double>(tris);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // The rate flag gives points per second over the whole run and kInvert turns it round. A build
    // of 1,000 points in 2 ms shows as 2e-6, and equal values across sizes mean linear growth.
    state.counters["seconds_per_point"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    dispose(t);
}

// 2. The stages of Build(true), timed one by one (milliseconds per build).
void Stages(benchmark::State& state, Shape shape, int n, Variant v) {
    // Repeats the steps of a build by hand through the component's own methods, so a change in the
    // build has to be mirrored here for the figures to stay comparable.
    auto* t = makeTerrain(shapePoints(shape, n), shapeClosed(shape), shapeFill(shape), v);
    t->createCollider = true;
    t->Build(true);  // makes the mesh the stages write into
    gEngine->runFrames(1, 0.02);
    std::map<std::string, double> ms;
    // Adds the elapsed time to the entry of that name. The sums run over all iterations, and
    // kAvgIterations divides them at the end.
    auto timed = [&ms](const char* name, auto&& fn) {
        auto t0 = Clock::now();
        fn();
        ms[name] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        Points pts = t->GetPath()->pathVerts;
        std::vector<game::EdgeDirection> dirs;
        // The segments and dirs are measured only and then dropped; the later stages do not read
        // them.
        timed("segments", [&] { benchmark::DoNotOptimize(t->GetSegments(pts, dirs).size()); });
        // Runs outside the named stages, so the counters add up to less than the benchmark's own
        // time.
        t->MatchOverrides();
        timed("edges", [&] {
            // The builder still holds the previous build's geometry; without Clear the mesh would
            // grow with each iteration.
            t->builder().Clear();
            t->AddEdges();
        });
        Points outline;
        timed("outline", [&] { outline = fillOutline(*t); });
        std::vector<int> idx;
        timed("grid_and_cdt", [&] {
            // The outline is replaced by the triangulator's points here, and idx refers to those,
            // so the next stage must read the changed outline.
            idx = game::Tarn2D_FillTriangulator::Triangulate(
                outline, shape == Shape::Cave, t->invertFillBorder, v == Variant::Split ? 4.f : 0.f);
        });
        timed("fill_vertices", [&] {
            // The edge vertices are already in the builder, so the fill's indices are shifted by
            // their count. With 40 edge vertices, fill index 3 becomes vertex 43. The count has to
            // be taken before the first fill vertex is added.
            int base = t->builder().VertCount();
            for (Vec2 p : outline) t->builder().AddVertex(p, 0.05f, {p.x / 2, p.y / 2});
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                t->builder().AddFace(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
        });
        auto mesh = t->GetMesh();
        timed("write_to_mesh", [&] { t->builder().WriteToMesh(*mesh, false); });
        timed("colours", [&] { t->ApplyVertexColors(); });
        timed("recreate_collider", [&] { t->RecreateCollider(); });
        timed("box2d_fixtures", [&] { engine::Physics::syncTransforms(); });
        settle(state);
    }
    for (auto& [name, total] : ms)
        state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    dispose(t);
}

// The angle fields count corners, not triangles, and below10 includes those in below5.
// counterClockwise also counts triangles of zero area, and nonDelaunay is a subset of
// unconstrained. areaError is relative to the expected area.
struct Quality {
    int triangles = 0, below5 = 0, below10 = 0, unconstrained = 0, nonDelaunay = 0, counterClockwise = 0;
    double areaError = 0;
};

// The shoelace sum in doubles, with the last point joined to the first. The absolute value makes
// the ring's direction irrelevant, and an empty ring gives 0.
double ringArea(const Points& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        Vec2 p = r[i], q = r[(i + 1) % r.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(a) / 2;
}

// 4 and 5. Angles, the Delaunay property of unconstrained edges, orientation and covered area.
Quality measure(Shape shape, int n, bool grid) {
    auto* t = makeTerrain(shapePoints(shape, n), shapeClosed(shape), shapeFill(shape), Variant::Plain);
    Points outline = fillOutline(*t);
    // The triangulator changes pts, while the untouched outline is needed below for the constraint
    // edges and the expected area.
    Points pts = outline;
    auto idx = game::Tarn2D_FillTriangulator::Triangulate(pts, shape == Shape::Cave, t->invertFillBorder,
                                                          grid ? 4.f : 0.f);
    Quality q;
    q.triangles = static_cast<int>(idx.size() / 3);
    // Constraint edges: consecutive outline points (the outline subdivided as the triangulator does), and the
    // box.
    auto key = [](Vec2 a, Vec2 b) {
        // An edge is named by the bits of its two end points, smaller first, so both neighbouring
        // triangles reach the same key whichever way they run along it. Points match only when
        // they are bit for bit equal.
        uint64_t ka, kb;
        std::memcpy(&ka, &a, 8);
        std::memcpy(&kb, &b, 8);
        return ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka);
    };
    std::map<std::pair<uint64_t, uint64_t>, std::vector<int>> edges;
    double area = 0;
    for (int tri = 0; tri < q.triangles; ++tri) {
        // Corners are read from pts in threes without going through idx, which relies on the
        // triangulator writing three points for each triangle in index order.
        Vec2 a = pts[static_cast<size_t>(3 * tri)], b = pts[static_cast<size_t>(3 * tri + 1)],
             c = pts[static_cast<size_t>(3 * tri + 2)];
        double o = engine::geom::orient2d({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
        // The fill is expected clockwise, for which orient2d is negative, so zero area is counted
        // as wrong too.
        if (o >= 0) ++q.counterClockwise;
        area += std::fabs(o) / 2;
        for (int k = 0; k < 3; ++k) {
            Vec2 p = pts[static_cast<size_t>(3 * tri + k)],
                 u = pts[static_cast<size_t>(3 * tri + (k + 1) % 3)],
                 w = pts[static_cast<size_t>(3 * tri + (k + 2) % 3)];
            // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos
            // gives NaN, hence the clamp. The factor turns radians into degrees.
            double ang =
                std::acos(std::clamp(engine::dot((u - p).normalized(), (w - p).normalized()), -1.f, 1.f)) *
                57.29577951308232;
            q.below5 += ang < 5;
            q.below10 += ang < 10;
            // Stores the corner opposite the edge as an index into pts. For triangle 5 and k = 0
            // the edge joins corners 15 and 16 and the entry is 17; dividing by 3 gives the
            // triangle back.
            edges[key(p, u)].push_back(3 * tri + (k + 2) % 3);
        }
    }
    std::map<std::pair<uint64_t, uint64_t>, bool> constrained;
    Points sub = outline;
    if (grid) {
        Points s;
        for (size_t i = 0; i < outline.size(); ++i) {
            s.push_back(outline[i]);
            // The closing edge from the last point to the first is not subdivided; it enters the
            // constraints whole.
            if (i + 1 == outline.size()) break;
            Vec2 a = outline[i], b = outline[i + 1];
            float len = (b - a).length();
            if (!(len > 4)) continue;
            // An edge of length 10 gets trunc(2.5) + 1 = 3 inner points, at 1/4, 1/2 and 3/4. The
            // arithmetic has to give the triangulator's exact floats, or these edges would not be
            // found among the constraints.
            int count = static_cast<int>(std::trunc(len / 4.0)) + 1;
            for (int k = 1; k <= count; ++k)
                s.push_back(engine::lerpFree(a, b, static_cast<float>(k) / (count + 1)));
        }
        sub = s;
    }
    for (size_t i = 0; i < sub.size(); ++i) constrained[key(sub[i], sub[(i + 1) % sub.size()])] = true;
    for (auto& [k, opposite] : edges) {
        // An edge with one triangle lies on the border, as the cave's box does, and has no
        // neighbour to test against. Constraint edges are exempt because they are forced into the
        // triangulation.
        if (opposite.size() != 2 || constrained.count(k)) continue;
        ++q.unconstrained;
        int t0 = opposite[0] / 3;
        // The circle goes through the first triangle's corners, and d is the far corner of the
        // second.
        Vec2 a = pts[static_cast<size_t>(3 * t0)], b = pts[static_cast<size_t>(3 * t0 + 1)],
             c = pts[static_cast<size_t>(3 * t0 + 2)], d = pts[static_cast<size_t>(opposite[1])];
        // Clockwise corners: inside the circle gives a negative in-circle value.
        if (engine::geom::inCircle({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}) < 0) ++q.nonDelaunay;
    }
    // Repeated points are dropped, keeping the first of each, before the outline's area is taken.
    Points distinct;
    for (Vec2 p : outline)
        if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
    double want = ringArea(distinct);
    if (shape == Shape::Cave) {
        engine::Rect r = game::Tarn2D_Path::GetBounds(distinct);
        // For the cave the filled part is the box minus the outline. The bounds' height is negated
        // because it comes out negative here: a width of 100 and a height of -50 give 116 * 66 =
        // 7656, less the outline's area.
        want = (r.width + 16) * (-r.height + 16) - want;
    }
    q.areaError = std::fabs(area - want) / want;
    dispose(t);
    return q;
}

// Reports the figures and turns broken invariants into a benchmark error. Small angles are only
// reported and do not fail the run.
void QualityBench(benchmark::State& state, Shape shape, int n, bool grid) {
    Quality q;
    for (auto _ : state) q = measure(shape, n, grid);
    state.counters["triangles"] = q.triangles;
    state.counters["angles_below_5"] = q.below5;
    state.counters["angles_below_10"] = q.below10;
    state.counters["unconstrained_edges"] = q.unconstrained;
    state.counters["non_delaunay"] = q.nonDelaunay;
    state.counters["area_error"] = q.areaError;
    // The negated comparison also catches NaN, which an expected area of 0 can produce.
    if (q.nonDelaunay || q.counterClockwise || !(q.areaError < 1e-5) || q.triangles == 0)
        state.SkipWithError("invariant broken (non-Delaunay edge, orientation or area)");
}

// 6. The robustness corpus: built, mapped onto Box2D and stepped; refused when the fill or a collider path
// was skipped.
void Corpus(benchmark::State& state, const CorpusCase& c) {
    engine::log::Capture logs;
    double seconds = 0;
    for (auto _ : state) {
        // An empty-body case gets a material of its own, so the shared one keeps its rectangles.
        auto mat = c.emptyBody ? makeMaterial(true) : material();
        auto t0 = Clock::now();
        auto* t = makeTerrain(c.points, c.closed, c.fill, Variant::Plain, mat);
        t->createCollider = true;
        // The case's own changes come after the common settings, so they win, and before Build, so
        // they take effect.
        if (c.tweak) c.tweak(*t);
        logs.clear();  // what the component said when it was added, before its settings were made
        t->Build(true);
        engine::Physics::syncTransforms();
        gEngine->runFrames(1, 0.02);
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        dispose(t);
    }
    // A refusal is recognised by the wording of the log: an entry that starts with "terrain " and
    // holds "skipped" or "dropped". Rewording those messages would turn refusals into passes here.
    int refused = 0;
    for (const auto& e : logs.entries())
        if (e.text.starts_with("terrain ") &&
            (e.text.find("skipped") != std::string::npos || e.text.find("dropped") != std::string::npos))
            ++refused;
    state.counters["refused"] = refused;
    // The limit of 5 seconds is judged after the case has finished and does not interrupt it. In
    // the label a time-out takes precedence over a refusal.
    state.counters["timeout"] = seconds > 5;
    state.SetLabel(seconds > 5 ? "time-out" : refused > 0 ? "refused" : "pass");
}

// 7. The same input gives the same vertex buffer every time (compare the label across processes).
void Determinism(benchmark::State& state) {
    // Zero stands for no hash yet. The first run sets the reference, and later runs, each with a
    // newly made terrain, are compared with it.
    uint64_t first = 0;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            auto* t = makeTerrain(heightField(1000), false, FillKind::Skirt, Variant::Split);
            t->Build(true);
            uint64_t h = meshHash(*t->GetMesh());
            dispose(t);
            if (run == 0 && first == 0) first = h;
            if (h != first) state.SkipWithError("vertex buffers differ between runs");
        }
    }
    char label[32];
    std::snprintf(label, sizeof label, "hash=%016llx", static_cast<unsigned long long>(first));
    state.SetLabel(label);
}

void registerAll(bool full) {
    // The sanitizer build (the ctest smoke run) keeps to the smallest inputs.
#if defined(__SANITIZE_ADDRESS__)
    std::vector<int> sizes{100};
#else
    std::vector<int> sizes{100, 1000};
#endif
    if (full) sizes = {100, 1000, 10000, 100000};
    const Shape shapes[] = {Shape::HeightField, Shape::Blob, Shape::Cave};
    // Joins the parts with slashes, leaving out the last slash when extra is empty. The names are
    // what a benchmark filter on the command line matches.
    auto name = [](const char* what, Shape s, int n, const char* extra) {
        return std::string(what) + "/" + shapeName(s) + "/" + std::to_string(n) + (extra[0] ? "/" : "") +
               extra;
    };
    // The lambdas capture by value because they run after registerAll has returned and its locals
    // are gone.
    for (Shape s : shapes)
        for (int n : sizes)
            for (bool grid : {false, true})
                benchmark::RegisterBenchmark(name("Triangulate", s, n, grid ? "grid4" : "bare").c_str(),
                                             [=](benchmark::State& st) { Triangulation(st, s, n, grid); })
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true)
                    ->ComputeStatistics("p95", p95);
    for (Shape s : shapes)
        for (int n : sizes)
            for (Variant v : {Variant::Plain, Variant::Smooth, Variant::Split}) {
                benchmark::RegisterBenchmark(name("BuildFull", s, n, variantName(v)).c_str(),
                                             [=](benchmark::State& st) { Build(st, s, n, true, v); })
                    ->Unit(benchmark::kMillisecond);
                if (v == Variant::Plain)
                    benchmark::RegisterBenchmark(name("BuildQuick", s, n, "plain").c_str(),
                                                 [=](benchmark::State& st) { Build(st, s, n, false, v); })
                        ->Unit(benchmark::kMillisecond);
            }
    // Registered at this one size whatever the list of sizes holds.
    benchmark::RegisterBenchmark("BuildQuick/skirt/300/plain", [](benchmark::State& st) {
        Build(st, Shape::HeightField, 300, false, Variant::Plain);
    })->Unit(benchmark::kMillisecond);
    for (Shape s : shapes)
        for (int n : sizes)
            for (Variant v : {Variant::Plain, Variant::Split})
                benchmark::RegisterBenchmark(name("Stages", s, n, variantName(v)).c_str(),
                                             [=](benchmark::State& st) { Stages(st, s, n, v); })
                    ->Unit(benchmark::kMillisecond);
    // These check the result rather than time it, so one iteration is enough.
    for (Shape s : shapes)
        for (int n : sizes)
            for (bool grid : {false, true})
                benchmark::RegisterBenchmark(name("Quality", s, n, grid ? "grid4" : "bare").c_str(),
                                             [=](benchmark::State& st) { QualityBench(st, s, n, grid); })
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
    // The lambdas below keep references to the cases until the benchmarks run, so the vector has
    // to be static.
    static const std::vector<CorpusCase> cases = corpus();
    for (const CorpusCase& c : cases)
        benchmark::RegisterBenchmark(("Corpus/" + c.name).c_str(),
                                     [&c](benchmark::State& st) { Corpus(st, c); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Determinism/skirt/1000/split", Determinism)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    bool full = false;
    // --full is taken out before the library sees the arguments, since it would be reported as
    // unrecognized and end the program.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            full = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    engine::EngineOptions options;
    // A fixed seed, so that runs in separate processes start alike.
    options.seed = 5;
    gEngine = std::make_unique<engine::Headless>(options);
    engine::log::setEcho(false);
    // The terrain types are registered before the benchmarks that create them can run.
    game::registerTerrainTypes();
    registerAll(full);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The material and its textures are released while the engine still exists.
    gMaterial.reset();
    gEngine.reset();
    return 0;
}
