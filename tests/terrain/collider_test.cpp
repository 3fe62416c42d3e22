#include <cmath>

#include "platform/physics/edge_collider.h"
#include "platform/physics/polygon_collider.h"
#include "terrain/MeshCollider3D.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

const Points kSquare{{0, 0}, {4, 0}, {4, -4}, {0, -4}};

// The path without consecutive repeats and without a closing repeat.
Points distinct(Points p) {
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    return p;
}

TEST_F(TerrainTest, ClosedSquareGivesOnePath) {
    auto* t = makeTerrain(kSquare, true, FillKind::Closed);
    t->createCollider = true;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    t->RecreateCollider();
    auto* poly = t->object().get<engine::PolygonCollider>();
    ASSERT_TRUE(poly);
    ASSERT_EQ(poly->pathCount(), 1);
    EXPECT_EQ(distinct(poly->getPath(0)), kSquare);
}

TEST_F(TerrainTest, SwitchedOffSidesSplitIntoThickenedPieces) {
    auto* t = makeTerrain(kSquare, true, FillKind::Closed);
    t->collidersBottom = false;
    auto pieces = t->GetColliderVerts();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(distinct(pieces[0]), (Points{{0, 0}, {4, 0}, {4, -4}}));
    EXPECT_EQ(distinct(pieces[1]), (Points{{0, -4}, {0, 0}}));
    t->createCollider = true;
    t->RecreateCollider();
    auto* poly = t->object().get<engine::PolygonCollider>();
    ASSERT_EQ(poly->pathCount(), 2);
    EXPECT_EQ(poly->getPath(1).size(), 4u);
    // The strip lies on the normal side: toward the inside of a clockwise path.
    EXPECT_TRUE(engine::approxEqual(poly->getPath(1)[2], Vec2{0.1f, 0}));
}

TEST_F(TerrainTest, SurfaceOffsetsMoveTheSurfaceOutward) {
    auto* t = makeTerrain({{0, 0}, {4, 0}, {8, 1}, {8, -4}, {0, -4}}, true, FillKind::Closed);
    t->surfaceOffset[0] = 0.2f;
    auto pieces = t->GetColliderVerts();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(engine::approxEqual(pieces[0][0], Vec2{0, 0.2f}));
    // At (4, 0) the normal leans by half the turn: the offset grows to 0.2 / cos.
    float half = std::atan2(1.f, 4.f) / 2;
    EXPECT_NEAR((pieces[0][1] - Vec2{4, 0}).length(), 0.2f / std::cos(half), 1e-4);

    auto* line = makeTerrain({{0, 0}, {4, 0}}, false, FillKind::None);
    line->surfaceOffset[0] = 0.5f;
    line->surfaceOffset[3] = 0.5f;
    EXPECT_EQ(line->GetColliderVerts(),
              (std::vector<Points>{{{0, 0.5f}, {4, 0.5f}, {4, -0.5f}, {0, -0.5f}}}));
}

TEST_F(TerrainTest, ExtendToCornerJoinsOrStepsTowardTheCorner) {
    auto* t = makeTerrain(kSquare, true, FillKind::Closed);
    struct Case {
        Points a, b;
        Vec2 wantA, wantB;
    } cases[] = {
        {{{0, 0}, {2, 0}}, {{3.5f, 1.5f}, {3.5f, 5}}, {3.5f, 0}, {3.5f, 0}},
        {{{0, 0}, {2, 0}}, {{5, 3}, {5, 6}}, {4, 0}, {5, 1}},
        {{{0, 1}, {2, 1}}, {{3, 1}, {5, 1}}, {2, 1}, {3, 1}},  // parallel: not pulled to the origin
    };
    for (auto& c : cases) {
        t->ExtendToCorner(c.a, c.b);
        EXPECT_TRUE(engine::approxEqual(c.a.back(), c.wantA)) << c.a.back().x << "," << c.a.back().y;
        EXPECT_TRUE(engine::approxEqual(c.b.front(), c.wantB)) << c.b.front().x << "," << c.b.front().y;
    }
}

TEST_F(TerrainTest, SharpCornersLeaveOpenGroundEndsAlone) {
    auto* t = makeTerrain({{0, 0}, {4, 0}, {8, -2}}, false, FillKind::None);
    t->sharpCorners = true;
    auto pieces = t->GetColliderVerts();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].front(), (Vec2{0, 0}));
    auto* closed = makeTerrain(kSquare, true, FillKind::Closed);
    closed->sharpCorners = true;
    closed->surfaceOffset = {0.5f, 0.5f, 0.5f, 0.5f};
    auto ring = closed->GetColliderVerts();
    ASSERT_EQ(ring.size(), 1u);
    // The square grown by 0.5 on every side, its corners met exactly.
    EXPECT_TRUE(engine::approxEqual(ring[0].front(), Vec2{-0.5f, 0.5f}));
    EXPECT_TRUE(engine::approxEqual(ring[0].back(), Vec2{-0.5f, 0.5f}));
}

TEST_F(TerrainTest, InvertedBoxAroundThePiece) {
    struct Case {
        Vec2 border;
        Points box;
    } cases[] = {
        {{1, 2}, {{-1, -6}, {11, -6}, {11, 2}, {-1, 2}}},
        {{0, 0}, {{-10, -8}, {20, -8}, {20, 4}, {-10, 4}}},
    };
    for (auto& c : cases) {
        auto* t = makeTerrain({{0, 0}, {10, 0}, {10, -4}, {0, -4}}, true, FillKind::InvertedClosed);
        t->createCollider = true;
        t->invertFillBorder = c.border;
        t->RecreateCollider();
        auto* poly = t->object().get<engine::PolygonCollider>();
        ASSERT_EQ(poly->pathCount(), 2);
        EXPECT_EQ(poly->getPath(1), c.box);
    }
}

TEST_F(TerrainTest, SolidColliderKeepsOneNamedMesh) {
    auto* t = makeTerrain(kSquare, true, FillKind::Closed);
    t->createCollider = true;
    t->create3DCollider = true;
    t->collidersTop = false;
    t->RecreateCollider();
    auto* solid = t->object().get<game::MeshCollider3D>();
    ASSERT_TRUE(solid && solid->mesh);
    auto mesh = solid->mesh;
    EXPECT_EQ(mesh->name, "Tarn2DT_PathCollider_" + std::to_string(t->object().instanceId()));
    t->RecreateCollider();
    EXPECT_EQ(solid->mesh, mesh);
    // The Top run is left out of the ring: 6 points (joints twice), front and back. Of the walls, those of
    // the joints have no facing and go with any removal, and the closing one across the top faced straight
    // up.
    EXPECT_EQ(mesh->vertices().size(), 12u);
    EXPECT_EQ(mesh->getTriangles(0).size(), 3u * 2 * 3);
}

TEST_F(TerrainTest, EdgeCollidersPerPieceAndEmptyPaths) {
    auto* t = makeTerrain(kSquare, true, FillKind::Closed);
    t->createCollider = true;
    t->useEdgeCollider = true;
    t->isTrigger = true;
    t->collidersBottom = false;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    t->RecreateCollider();
    auto edges = t->object().getAll<engine::EdgeCollider>();
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_TRUE(edges[0]->isTrigger());
    t->collidersBottom = true;
    t->Build(true);
    edges = t->object().getAll<engine::EdgeCollider>();
    ASSERT_EQ(edges.size(), 1u);
    t->GetPath()->pathVerts.resize(1);
    t->Build(true);
    EXPECT_TRUE(t->object().getAll<engine::EdgeCollider>().empty());
    auto* p = makeTerrain(kSquare, true, FillKind::Closed);
    p->createCollider = true;
    p->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    p->RecreateCollider();
    p->GetPath()->pathVerts.clear();
    p->Build(true);
    EXPECT_EQ(p->object().get<engine::PolygonCollider>()->pathCount(), 0);
    // A collider the terrain does not make is left alone.
    auto* own = makeTerrain(kSquare, true, FillKind::Closed);
    own->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    auto* hand = own->object().add<engine::PolygonCollider>();
    hand->setPathCount(1);
    hand->setPath(0, {{0, 0}, {1, 0}, {1, 1}});
    own->GetPath()->pathVerts.resize(1);
    own->Build(true);
    EXPECT_EQ(hand->pathCount(), 1);
}

TEST_F(TerrainTest, LineRingWithoutOffsetsMakesNoPath) {
    engine::log::Capture logs;
    auto* t = makeTerrain({{0, 0}, {4, 0}, {8, 1}}, false, FillKind::None);
    t->createCollider = true;
    t->RecreateCollider();
    EXPECT_EQ(t->object().get<engine::PolygonCollider>()->pathCount(), 0);
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "has no area and was dropped"), 1);
}

TEST_F(TerrainTest, SkirtOverridesApplyToTheCollider) {
    auto* t = makeTerrain({{0, 0}, {4, 0}}, false, FillKind::Skirt);
    t->fillY = -2;
    t->directionOverrides = {EdgeDirection::Left, EdgeDirection::None};
    t->collidersLeft = false;
    auto pieces = t->GetColliderVerts();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(distinct(pieces[0]), (Points{{4, 0}, {4, -2}, {0, -2}}));
}

}  // namespace
}  // namespace terraintest
