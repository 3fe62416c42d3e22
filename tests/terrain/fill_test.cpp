#include <algorithm>
#include <set>
#include <utility>

#include "terrain/Tarn2D_FillTriangulator.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

using game::Tarn2D_FillTriangulator;

// The distinct positions of the fill vertices (z = fillZ), rounded to 1e-4.
std::set<std::pair<long, long>> fillPositions(const engine::Mesh& m) {
    std::set<std::pair<long, long>> out;
    for (auto& v : m.vertices())
        if (v.z == 0.05f) out.insert({std::lround(v.x * 1e4), std::lround(v.y * 1e4)});
    return out;
}
std::pair<long, long> at(float x, float y) { return {std::lround(x * 1e4), std::lround(y * 1e4)}; }

size_t fillVertexCount(const engine::Mesh& m) {
    return static_cast<size_t>(
        std::count_if(m.vertices().begin(), m.vertices().end(), [](const Vec3& v) { return v.z == 0.05f; }));
}

TEST_F(TerrainTest, ClosedSquareFillsWithTwoTrianglesInWorldUVs) {
    auto* t = makeTerrain({{0, 0}, {4, 0}, {4, -4}, {0, -4}}, true, FillKind::Closed);
    t->object().transform().setPosition({1.5f, -2, 0});
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    const auto& m = *t->GetMesh();
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.getTriangles(0).size(), 6u);
    EXPECT_EQ(fillVertexCount(m), 6u);
    for (int i : m.getTriangles(0)) {
        Vec3 v = m.vertices()[static_cast<size_t>(i)];
        Vec2 uv = m.uv()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(uv.x, (v.x + 1.5f) / 2);  // a 128 px fill at 64 px per unit is 2 units
        EXPECT_FLOAT_EQ(uv.y, (v.y - 2) / 2);
    }
    auto* r = t->object().get<engine::MeshRenderer>();
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0], t->GetMaterial()->fillMaterial());
}

TEST_F(TerrainTest, SkirtAndInvertedOutlines) {
    auto* skirt = makeTerrain({{0, 0}, {10, 0}}, false, FillKind::Skirt);
    skirt->fillY = -5;
    skirt->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    EXPECT_EQ(fillPositions(*skirt->GetMesh()),
              (std::set<std::pair<long, long>>{at(0, 0), at(10, 0), at(10, -5), at(6.7f, -5), at(3.4f, -5),
                                               at(0, -5)}));

    auto* cave = makeTerrain({{0, 0}, {4, 0}, {4, -2}, {0, -2}}, true, FillKind::InvertedClosed);
    cave->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    auto box = fillPositions(*cave->GetMesh());
    EXPECT_TRUE(box.count(at(-4, -4)) && box.count(at(8, -4)) && box.count(at(8, 2)) && box.count(at(-4, 2)));
    EXPECT_EQ(box.size(), 8u);
    EXPECT_EQ(cave->GetMesh()->getTriangles(0).size(), 8u * 3);
}

TEST_F(TerrainTest, GridOnlyOnFullBuildsAndOnlyInside) {
    auto* t = makeTerrain({{0, 0}, {12, 0}, {12, -12}, {0, -12}}, true, FillKind::Closed);
    t->fillSplit = true;
    t->fillSplitDistance = 4;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()), false, false);
    t->Build(false);
    EXPECT_EQ(fillPositions(*t->GetMesh()).size(), 4u);
    t->Build(true);
    auto p = fillPositions(*t->GetMesh());
    for (auto q : {at(4, -8), at(8, -8), at(4, -4), at(8, -4)}) EXPECT_TRUE(p.count(q));
    // Grid points on the outline (the flat top at y = 0, the side at x = 12) are dropped.
    for (auto q : {at(4, 0), at(8, 0), at(12, -4), at(12, -8)}) EXPECT_FALSE(p.count(q));
    for (auto& [x, y] : p) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 120000);
        EXPECT_GE(y, -120000);
        EXPECT_LE(y, 0);
    }
}

TEST(FillTriangulator, SubdividesOpenEdgesOnly) {
    std::vector<Vec2> pts{{0, 0}, {10, 0}, {10, -1}};
    std::vector<int> idx = Tarn2D_FillTriangulator::Triangulate(pts, false, {}, 4);
    std::set<std::pair<long, long>> corners;
    for (auto p : pts) corners.insert(at(p.x, p.y));
    for (auto q : {at(2.5f, 0), at(5, 0), at(7.5f, 0)}) EXPECT_TRUE(corners.count(q));
    EXPECT_EQ(corners.size(), 6u);  // the closing edge (10, -1) -> (0, 0) is not split
    ASSERT_EQ(idx.size(), pts.size());
    for (size_t i = 0; i < idx.size(); ++i) EXPECT_EQ(idx[i], static_cast<int>(i));
    // Clockwise corners, none shared.
    for (size_t t = 0; t < pts.size(); t += 3)
        EXPECT_LT(engine::cross(pts[t + 1] - pts[t], pts[t + 2] - pts[t]), 0);
}

TEST(FillTriangulator, Failures) {
    engine::log::setEcho(false);
    using F = Tarn2D_FillTriangulator::Failure;
    struct Case {
        const char* name;
        std::vector<Vec2> pts;
        bool inverted;
        Vec2 border;
        F want;
    } cases[] = {
        {"two distinct points", {{0, 0}, {1, 0}, {0, 0}}, false, {}, F::TooFewPoints},
        {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}, false, {}, F::TooFewPoints},
        {"figure eight", {{0, 0}, {4, -4}, {4, 0}, {0, -4}}, false, {}, F::SelfIntersecting},
        {"touches the box", {{0, 0}, {4, 0}, {4, -2}}, true, {-1, 1}, F::SelfIntersecting},
        {"fine", {{0, 0}, {4, 0}, {4, -2}}, true, {1, 1}, F::None},
    };
    for (auto& c : cases) {
        F got = F::None;
        auto pts = c.pts;
        auto idx = Tarn2D_FillTriangulator::Triangulate(pts, c.inverted, c.border, 0, &got);
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(idx.empty(), c.want != F::None) << c.name;
    }
}

TEST_F(TerrainTest, BadFillOutlinesSkipOnlyTheFill) {
    engine::log::Capture logs;
    struct Case {
        const char* name;
        Points path;
        bool closed;
        FillKind fill;
        float fillY;
        const char* log;
    } cases[] = {
        {"skirt above the path",
         {{0, 0}, {5, 2}, {10, 0}},
         false,
         FillKind::Skirt,
         1,
         "fill outline intersects itself, fill skipped"},
        {"crossing path",
         {{0, 0}, {4, -4}, {4, 0}, {0, -4}},
         true,
         FillKind::Closed,
         0,
         "fill outline intersects itself, fill skipped"},
        {"two points", {{0, 0}, {3, 0}}, true, FillKind::Closed, 0, "fill skipped"},
    };
    for (auto& c : cases) {
        logs.clear();
        auto* t = makeTerrain(c.path, c.closed, c.fill);
        t->fillY = c.fillY;
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
        EXPECT_EQ(logs.count(engine::log::Kind::Warning, c.log), 1) << c.name;
        EXPECT_TRUE(logs.contains("terrain Hill")) << c.name;
        EXPECT_EQ(t->GetMesh()->subMeshCount(), 1) << c.name;
        EXPECT_FALSE(t->GetMesh()->vertices().empty()) << c.name;
        EXPECT_EQ(fillVertexCount(*t->GetMesh()), 0u) << c.name;
    }
}

}  // namespace
}  // namespace terraintest
