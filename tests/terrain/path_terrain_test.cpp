/*
 * Exercises the terrain component as a whole: its per-point override lists, the splitting of a
 * path into directed runs, and the mesh, materials and names that a build leaves on the object.
 * Most tests take an unbuilt terrain from the fixture, adjust its fields and then call
 * SetMaterial, which triggers the build, so settings have to be in place before that call. Later
 * changes to the path take effect through an explicit Build.
 */
#include <stdexcept>

#include "platform/physics/polygon_collider.h"
#include "platform/render/camera.h"
#include "terrain/BoxCollider3D.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

using D = EdgeDirection;
// Runs clockwise from the top left with y up, so its edges face top, right, bottom and left in
// that order.
const Points kSquare{{0, 0}, {4, 0}, {4, -4}, {0, -4}};
const Points kLine{{0, 0}, {3, 0}};

// A list that is too long loses its surplus from just before the last entry, so the end point
// keeps its own value. With 3 points, five directions lose the two in the middle, and {1, 2, 3, 4,
// 5, 6} becomes {1, 2, 6}. A list that is too short, like cutOverrides here, grows to the point
// count.
TEST_F(TerrainTest, MatchOverridesTrimsEachListByItsOwnSurplus) {
    auto* t = makeTerrain({{0, 0}, {1, 0}, {2, 0}});
    t->directionOverrides = {D::Left, D::Right, D::Bottom, D::Top, D::None};
    t->vertScales = {1, 2, 3};
    t->cutOverrides = {game::CutOverrides{{2}}};
    t->MatchOverrides();
    EXPECT_EQ(t->directionOverrides, (std::vector<D>{D::Left, D::Right, D::None}));
    EXPECT_EQ(t->vertScales, (std::vector<float>{1, 2, 3}));
    ASSERT_EQ(t->cutOverrides.size(), 3u);
    EXPECT_EQ(t->cutOverrides[0].data, std::vector<int>{2});
    t->vertScales = {1, 2, 3, 4, 5, 6};
    t->MatchOverrides();
    EXPECT_EQ(t->vertScales, (std::vector<float>{1, 2, 6}));
}

TEST_F(TerrainTest, PointOperations) {
    auto* t = makeTerrain({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Index -1 appends and returns the new point count, 5, whereas an insertion returns the index
    // it was given.
    EXPECT_EQ(t->AddPoint({4, 0}, -1), 5);
    EXPECT_EQ(t->AddPoint({-1, 0}, 0), 0);
    EXPECT_EQ(t->directionOverrides.size(), 6u);
    EXPECT_THROW(t->AddPoint({0, 0}, 7), std::out_of_range);
    EXPECT_THROW(t->AddPoint({0, 0}, -2), std::out_of_range);
    // Past the end of the path the point is appended, giving the new count 7. The next one falls
    // between x = 1 and x = 2, now at indices 2 and 3, and is inserted at 3.
    EXPECT_EQ(t->AddAutoPoint({9, 0}), 7);
    EXPECT_EQ(t->AddAutoPoint({1.5f, 0.1f}), 3);
    // There are 8 points by now, so 7 is the last valid index.
    EXPECT_THROW(t->RemovePoint(8), std::out_of_range);
    EXPECT_THROW(t->RemovePoint(-1), std::out_of_range);
    t->RemovePoint(0);
    EXPECT_EQ(t->GetPath()->pathVerts.front(), (Vec2{0, 0}));
    EXPECT_EQ(t->vertScales.size(), 7u);
    t->ClearPoints();
    EXPECT_EQ(t->GetPath()->Count(), 0);
    EXPECT_TRUE(t->cutOverrides.empty());
}

TEST_F(TerrainTest, SegmentsOfTheClosedSquare) {
    auto* t = makeTerrain(kSquare, true);
    std::vector<D> dirs;
    auto segs = t->GetSegments(kSquare, dirs);
    EXPECT_EQ(dirs, (std::vector<D>{D::Top, D::Right, D::Bottom, D::Left}));
    EXPECT_EQ(segs.back(), (std::vector<int>{3, 0}));
    // The override at index 3 governs the closing edge from point 3 back to point 0.
    t->directionOverrides = {D::None, D::None, D::None, D::Top};
    t->GetSegments(kSquare, dirs);
    EXPECT_EQ(dirs.back(), D::Top);
    t->splitCorners = false;
    segs = t->GetSegments(kSquare, dirs);
    // Without corner splitting the whole loop is one run, and the repeated 0 closes it.
    EXPECT_EQ(segs, (std::vector<std::vector<int>>{{0, 1, 2, 3, 0}}));
    EXPECT_EQ(dirs, std::vector<D>{D::Top});
    t->fill = FillKind::InvertedClosed;
    t->splitCorners = true;
    // Overrides are not flipped by an inverted fill, so the Top left at index 3 would hide the
    // computed direction.
    t->directionOverrides.clear();
    t->GetSegments(kSquare, dirs);
    EXPECT_EQ(dirs, (std::vector<D>{D::Bottom, D::Left, D::Top, D::Right}));
}

// The renderer must hold one material per submesh. When no fill geometry is made, the edge becomes
// the sole submesh and its material has to move into slot 0.
TEST_F(TerrainTest, RendererMaterialsFollowTheSubmeshesPresent) {
    struct Case {
        const char* name;
        Points path;
        bool closed;
        FillKind fill;
        bool withFill;
    } cases[] = {
        {"line", kSquare, true, FillKind::None, true},
        {"closed without a fill material", kSquare, true, FillKind::Closed, false},
        {"skirt whose fill made nothing", {{0, 0}, {5, 2}, {10, 0}}, false, FillKind::Skirt, true},
    };
    for (auto& c : cases) {
        auto mat = atlasMaterial(c.withFill);
        auto* t = makeTerrain(c.path, c.closed, c.fill);
        t->fillY = 1;  // above the middle of the skirt's path: its fill is skipped
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(mat));
        auto* r = t->object().get<engine::MeshRenderer>();
        ASSERT_TRUE(t->GetMesh()) << c.name;
        EXPECT_EQ(t->GetMesh()->subMeshCount(), 1) << c.name;
        ASSERT_EQ(r->materials.size(), 1u) << c.name;
        EXPECT_EQ(r->materials[0], mat->edgeMaterial()) << c.name;
    }
    auto* both = built(kSquare, true, FillKind::Closed);
    EXPECT_EQ(both->GetMesh()->subMeshCount(), 2);
    EXPECT_EQ(both->object().get<engine::MeshRenderer>()->materials.size(), 2u);
}

TEST_F(TerrainTest, MeshNameAndNoForeignMesh) {
    auto* t = makeTerrain(kLine);
    auto foreign = engine::Mesh::create("Other7-Mesh");
    // The holder starts with a mesh whose name does not match this terrain. The build must put its
    // own mesh there and leave the other one untouched, while a second Build reuses the terrain's
    // mesh.
    t->GetMeshFilter()->mesh = foreign;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    auto mesh = t->GetMesh();
    EXPECT_EQ(mesh->name, "Hill" + std::to_string(t->object().instanceId()) + "-Mesh");
    EXPECT_EQ(t->GetMeshName(), mesh->name);
    EXPECT_NE(mesh, foreign);
    EXPECT_TRUE(foreign->vertices().empty());
    t->Build(false);
    EXPECT_EQ(t->GetMesh(), mesh);
}

TEST_F(TerrainTest, BuildWithoutMaterialOrPoints) {
    engine::log::Capture logs;
    auto* t = makeTerrain(kLine);
    t->Build(true);
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "Cannot create terrain without a Terrain Material!"), 1);
    EXPECT_FALSE(t->GetMesh());
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    ASSERT_FALSE(t->GetMesh()->vertices().empty());
    // One point is too few to build from: the mesh object stays but is emptied, so no old geometry
    // remains visible.
    t->GetPath()->pathVerts.resize(1);
    t->Build(true);
    EXPECT_TRUE(t->GetMesh()->vertices().empty());
    t->GetPath()->pathVerts = {{0, 0}, {NAN, 1}, {2, 0}};
    t->Build(true);
    // The NaN point is removed from the stored path itself, and the two left are enough for a
    // mesh.
    EXPECT_EQ(t->GetPath()->Count(), 2);
    EXPECT_FALSE(t->GetMesh()->vertices().empty());
}

TEST_F(TerrainTest, BadPixelsPerUnitFallsBack) {
    engine::log::Capture logs;
    auto* t = makeTerrain(kLine);
    t->pixelsPerUnit = 0;
    t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    EXPECT_EQ(t->pixelsPerUnit, 64);
    // The edge atlas is 256 x 128 pixels, so at the fallback of 64 pixels per unit it measures 4 x
    // 2 units.
    EXPECT_EQ(t->edgeSizeInUnits(), (Vec2{4, 2}));
    EXPECT_EQ(logs.count(engine::log::Kind::Warning, "pixelsPerUnit"), 1);
}

// Adding the terrain is enough to switch a camera that already exists; no material or build is
// involved.
TEST_F(TerrainTest, CreationSortsCamerasOrthographically) {
    auto* cam = engine::createObject("Cam")->add<engine::Camera>();
    makeTerrain(kLine);
    EXPECT_EQ(cam->transparencySortMode, engine::TransparencySortMode::Orthographic);
}

TEST_F(TerrainTest, PainterHooks) {
    auto* t = makeTerrain(kLine);
    t->OnPainterSelected();
    EXPECT_FALSE(t->object().get<game::BoxCollider3D>());  // it has a collider already
    // Selection adds the huge flat box only to an object without a collider, so the present one
    // has to go first.
    engine::destroyNow(t->object().get<engine::PolygonCollider>());
    t->OnPainterSelected();
    EXPECT_EQ(t->vertexColorType, game::VertexColorKind::PreserveVertColor);
    auto* box = t->object().get<game::BoxCollider3D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, (Vec3{100000, 100000, 0}));
    t->OnPainterUnselected();
    EXPECT_FALSE(t->object().get<game::BoxCollider3D>());
}

}  // namespace
}  // namespace terraintest
