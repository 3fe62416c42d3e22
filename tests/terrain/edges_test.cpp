#include <cmath>

#include "platform/base/random.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

// With the test atlas a Top body tile is 1 unit long and the strip 1 unit thick.
int bodyIndexOf(float u) { return static_cast<int>(std::lround(u / 0.25f)); }

TEST_F(TerrainTest, TilesColumnsAndRows) {
    struct Case {
        const char* name;
        Points path;
        bool middle;
        size_t vertices;
    } cases[] = {
        {"2.6 tiles -> 3", {{0, 0}, {2.6f, 0}}, true, 3 * 18 + 12},
        {"2.4 tiles -> 2", {{0, 0}, {2.4f, 0}}, true, 2 * 18 + 12},
        {"shorter than half a tile -> 1", {{0, 0}, {0.3f, 0}}, true, 18 + 12},
        {"no middle row", {{0, 0}, {2.6f, 0}}, false, 3 * 12 + 8},
        {"a passed point adds a column", {{0, 0}, {0.5f, 0}, {1, 0}}, true, 7 * 3 + 12},
    };
    for (auto& c : cases) {
        auto* t = makeTerrain(c.path, false, FillKind::None);
        t->splitMiddle = c.middle;
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
        const auto& m = *t->GetMesh();
        EXPECT_EQ(m.vertices().size(), c.vertices) << c.name;
        EXPECT_EQ(m.subMeshCount(), 1) << c.name;
        for (int i : m.getTriangles(0)) EXPECT_LT(static_cast<size_t>(i), m.vertices().size()) << c.name;
    }
}

TEST_F(TerrainTest, TwoPointLineGivesBodyAndCaps) {
    auto* t = built({{0, 0}, {1, 0}}, false, FillKind::None);
    const auto& m = *t->GetMesh();
    ASSERT_EQ(m.vertices().size(), 30u);
    EXPECT_EQ(m.getTriangles(0).size(), (5 * 2 + 2 + 2) * 2 * 3u);  // 10 body quads, 2 per cap
    // The start cap lies before x = 0, the end cap after x = 1, each 0.5 long (32 px at 64 px per unit).
    EXPECT_NEAR(m.vertices()[18].x, -0.5f, 1e-6);
    EXPECT_NEAR(m.vertices()[24].x, 1.5f, 1e-6);
    // The strip is 1 unit thick around the path, normal side (down) first.
    EXPECT_NEAR(m.vertices()[0].y, -0.5f, 1e-6);
    EXPECT_NEAR(m.vertices()[1].y, 0.5f, 1e-6);
}

TEST_F(TerrainTest, CutOverridesPickBodies) {
    struct Case {
        std::vector<int> data;
        int secondTile;  // -1: not fixed
    } cases[] = {{{0, 2}, 1}, {{0, 3}, 2}, {{0, 9}, -1}};
    for (auto& c : cases) {
        auto* t = makeTerrain({{0, 0}, {2, 0}}, false, FillKind::None);
        t->cutOverrides = {game::CutOverrides{c.data}, game::CutOverrides{}};
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
        const auto& uv = t->GetMesh()->uv();
        if (c.secondTile < 0) continue;
        for (size_t i = 18; i < 36; ++i) {
            EXPECT_GE(uv[i].x, 0.25f * static_cast<float>(c.secondTile) - 1e-6f);
            EXPECT_LE(uv[i].x, 0.25f * static_cast<float>(c.secondTile + 1) + 1e-6f);
        }
    }
}

TEST_F(TerrainTest, TilesRepeatAndTheGeneratorIsLeftAlone) {
    Points hills{{0, 0}, {5, 1}, {9, -1}, {14, 0}, {20, 2}};
    engine::Random::seed(99);
    engine::RandomState before = engine::Random::state();
    auto* a = built(hills, false, FillKind::None);
    EXPECT_EQ(engine::Random::state(), before);
    engine::Random::seed(12345);
    auto* b = built(hills, false, FillKind::None);
    EXPECT_EQ(meshHash(*a->GetMesh()), meshHash(*b->GetMesh()));
    // Far away: the seed leaves the 32-bit range and must still be defined and repeatable.
    Points far;
    for (auto p : hills) far.push_back({p.x + 50000, p.y + 30000});
    auto* c = built(far, false, FillKind::None);
    auto* d = built(far, false, FillKind::None);
    EXPECT_EQ(meshHash(*c->GetMesh()), meshHash(*d->GetMesh()));
}

TEST_F(TerrainTest, WorldCoordinatesChooseEachTileByItsOwnStart) {
    auto tilesOf = [&](Vec2 shift) {
        auto* t =
            makeTerrain({{0.25f + shift.x, shift.y}, {6.25f + shift.x, shift.y}}, false, FillKind::None);
        t->randomByWorldCoordinates = true;
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
        const auto& m = *t->GetMesh();
        std::vector<int> tiles;
        for (size_t tile = 0; tile < 6; ++tile) {
            int got = bodyIndexOf(m.uv()[tile * 18].x);
            // Tile 0 starts at the first point; every later one at the previous tile's last reverse vertex.
            Vec3 start = tile == 0 ? Vec3{0.25f + shift.x, shift.y, 0} : m.vertices()[tile * 18 - 2];
            engine::Random::seed(
                static_cast<int64_t>(static_cast<double>(start.x) + static_cast<double>(start.y)));
            EXPECT_EQ(got, engine::Random::range(0, 3)) << tile;
            tiles.push_back(got);
        }
        return tiles;
    };
    std::vector<int> base = tilesOf({0, 0});
    EXPECT_EQ(tilesOf({1, -1}), base);  // x + y unchanged everywhere
}

TEST_F(TerrainTest, DeeperRunsComeFirstAndEqualDepthsKeepListOrder) {
    Points square{{0, 0}, {4, 0}, {4, -4}, {0, -4}};
    auto flat = atlasMaterial();
    for (auto& d : flat->descriptors) d.zOffset = 0;
    auto* t = built(square, true, FillKind::None, flat);
    EXPECT_TRUE(engine::approxEqual(t->GetMesh()->vertices()[0], Vec3{0, -0.5f, 0}));

    auto deep = atlasMaterial();
    for (auto& d : deep->descriptors) d.zOffset = 0;
    deep->descriptors[3].zOffset = 1;
    auto* u = built(square, true, FillKind::None, deep);
    const auto& v = u->GetMesh()->vertices();
    EXPECT_TRUE(engine::approxEqual(v[0], Vec3{4, -3.5f, 1}));
    size_t firstFlat = 0;
    while (firstFlat < v.size() && v[firstFlat].z != 0) ++firstFlat;
    ASSERT_LT(firstFlat, v.size());
    EXPECT_TRUE(engine::approxEqual(v[firstFlat], Vec3{0, -0.5f, 0}));
}

TEST_F(TerrainTest, ZeroSizesSkipTheRun) {
    engine::log::Capture logs;
    auto empty = atlasMaterial();
    empty->descriptors[0].body.rects().clear();
    auto* t = built({{0, 0}, {3, 0}}, false, FillKind::None, empty);
    EXPECT_TRUE(t->GetMesh()->vertices().empty());
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "that edge run was skipped"), 1);
    auto* z = built({{1, 1}, {1, 1}}, false, FillKind::None);
    EXPECT_TRUE(z->GetMesh()->vertices().empty());
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "was skipped"), 2);
}

TEST_F(TerrainTest, HairpinsStayBounded) {
    auto* t = makeTerrain({{0, 0}, {5, 0}, {0, 0.05f}}, false, FillKind::None);
    t->splitCorners = false;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    ASSERT_FALSE(t->GetMesh()->vertices().empty());
    for (auto& p : t->GetMesh()->vertices()) {
        EXPECT_LT(std::fabs(p.x), 12.f);
        EXPECT_LT(std::fabs(p.y), 7.f);
    }
}

TEST_F(TerrainTest, GoldenVertexBuffers) {
    struct Case {
        const char* name;
        Points path;
        bool closed;
        FillKind fill;
        bool smooth;
        uint64_t hash;
    } cases[] = {
        {"open hills",
         {{0, 0}, {3, 1}, {6, 0.5f}, {9, -1}},
         false,
         FillKind::None,
         false,
         3980844980898929568ull},
        {"closed square",
         {{0, 0}, {4, 0}, {4, -4}, {0, -4}},
         true,
         FillKind::None,
         false,
         16924086747702878876ull},
        {"smooth hills",
         {{0, 0}, {3, 1}, {6, 0.5f}, {9, -1}},
         false,
         FillKind::None,
         true,
         17660511296821695719ull},
        {"inverted square",
         {{0, 0}, {4, 0}, {4, -4}, {0, -4}},
         true,
         FillKind::InvertedClosed,
         false,
         1627582306222116892ull},
    };
    for (auto& c : cases) {
        auto* t = makeTerrain(c.path, c.closed, c.fill);
        t->smoothPath = c.smooth;
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial(false)));
        EXPECT_EQ(meshHash(*t->GetMesh()), c.hash) << c.name;
    }
}

TEST_F(TerrainTest, PiecesAreSampledHalfATexelInsideTheirRectangles) {
    // Filtered drawing blends a texel with its neighbours: at a piece's very edge that is the atlas's next
    // picture, a hairline where two pieces meet.
    auto* t = makeTerrain({{0, 0}, {3, 1}, {6, 0.5f}, {9, -1}}, false, FillKind::None);
    t->splitCount = 0;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial(false)));
    const auto& uvs = t->GetMesh()->uv();
    ASSERT_FALSE(uvs.empty());
    for (const engine::Vec2& uv : uvs) {
        const float px = uv.x * 256;  // every piece of the atlas starts on a multiple of 32 pixels
        const float fromEdge = std::fabs(px - 32 * std::round(px / 32));
        EXPECT_GE(fromEdge, 0.49f) << "u " << uv.x;
    }
}

}  // namespace
}  // namespace terraintest
