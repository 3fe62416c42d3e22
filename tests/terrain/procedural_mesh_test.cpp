/*
 * Covers the helpers around the terrain: giving a mesh holder a mesh of its own, drawing debug
 * arcs and looking up the limits declared for a field. Mesh ownership is decided by name, which
 * carries the holder's instance id, so a duplicated object can be told apart from its source.
 */
#include "platform/render/debug_draw.h"
#include "terrain/ProceduralMeshUtil.h"
#include "terrain/RestoreMesh.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

using game::ProceduralMeshUtil;

TEST_F(TerrainTest, ProceduralNamesAndOwnCopies) {
    engine::SceneObject* hill = engine::createObject("Hill");
    auto* holder = hill->add<engine::MeshHolder>();
    EXPECT_EQ(ProceduralMeshUtil::GetProceduralName(holder),
              "TarnProcMesh_Hill_" + std::to_string(holder->instanceId()));
    EXPECT_FALSE(ProceduralMeshUtil::IsProceduralMesh(holder));
    EXPECT_FALSE(ProceduralMeshUtil::IsOwnProceduralMesh(nullptr));

    auto original = engine::Mesh::create("Rock");
    holder->mesh = original;
    // The replaced mesh is remembered in a RestoreMesh component. A second call finds the holder's
    // own mesh and changes nothing.
    ProceduralMeshUtil::EnsureProceduralMesh(holder, true);
    EXPECT_TRUE(ProceduralMeshUtil::IsOwnProceduralMesh(holder));
    EXPECT_EQ(hill->get<game::RestoreMesh>()->_originalMesh, original);
    auto own = holder->mesh;
    ProceduralMeshUtil::EnsureProceduralMesh(holder, true);
    EXPECT_EQ(holder->mesh, own);

    engine::SceneObject* copy = engine::instantiate(hill);
    auto* copyHolder = copy->get<engine::MeshHolder>();
    copyHolder->mesh = own;  // the handle is shared after a copy
    // The shared mesh has a procedural name but the first holder's id, so it is procedural without
    // being the copy's own. Ensuring it gives the copy a new mesh and leaves the source's in
    // place.
    EXPECT_TRUE(ProceduralMeshUtil::IsProceduralMesh(copyHolder));
    EXPECT_FALSE(ProceduralMeshUtil::IsOwnProceduralMesh(copyHolder));
    ProceduralMeshUtil::EnsureProceduralMesh(copyHolder, false);
    EXPECT_NE(copyHolder->mesh, own);
    EXPECT_EQ(copyHolder->mesh->name, ProceduralMeshUtil::GetProceduralName(copyHolder));
    EXPECT_EQ(holder->mesh, own);

    auto* empty = engine::createObject("Empty")->add<engine::MeshHolder>();
    ProceduralMeshUtil::EnsureProceduralMesh(empty, false);
    ASSERT_TRUE(empty->mesh);
    EXPECT_TRUE(ProceduralMeshUtil::IsOwnProceduralMesh(empty));
}

TEST_F(TerrainTest, ArcsDrawOneLinePerFortyCentimetres) {
    size_t before = engine::debug::lines().size();
    // The circumference of 6.28 divided by 0.4 is 15.7, cut to 15 lines. At radius 0.05 it is
    // 0.31, less than one step, so nothing is drawn.
    EXPECT_EQ(game::DrawCircle({0, 0, 0}, 1), 15);
    EXPECT_EQ(engine::debug::lines().size(), before + 15);
    const auto& first = engine::debug::lines()[before];
    EXPECT_NEAR(first.a.x, -1, 1e-5);  // starts at angle -180: the arc lies in the x-z plane
    EXPECT_NEAR(first.a.y, 0, 1e-6);
    EXPECT_EQ(game::DrawCircle({0, 0, 0}, 0.05f), 0);
    // An end angle below the start draws nothing instead of going backwards.
    EXPECT_EQ(game::DrawArc({0, 0, 0}, 1, 0, -90), 0);
    EXPECT_EQ(engine::debug::lines().size(), before + 15);
}

TEST_F(TerrainTest, PixelsPerUnitCarriesItsLimits) {
    const game::LimitPairAttribute* l =
        game::findLimitPair(game::Tarn2DT_PathTerrain::staticType().name, "pixelsPerUnit");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->first, 1);
    EXPECT_EQ(l->second, 1024);
    // A field without declared limits gives null.
    EXPECT_FALSE(game::findLimitPair("Tarn2DT_PathTerrain", "fillY"));
}

}  // namespace
}  // namespace terraintest
