/*
 * Builds water through the fixture and compares the nodes, mesh, triggers, outline and material
 * with values worked out by hand. The callback given to makeWater changes the settings before the
 * build, which is how each test chooses its input. Later tests rebuild a finished water with
 * another edge count and feed in settings that are refused or replaced. A refused water has to
 * stay inert: no triggers, and no reaction to a splash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "race/water/Water.h"
#include "race/water/WaterBuilder.h"
#include "race/water/WaterDetector.h"
#include "tests/race/water/water_fixture.h"

namespace watertest {
namespace {

using WaterBuilderTest = WaterWorld;

TEST_F(WaterBuilderTest, BuildsEvenNodesAClockwiseMeshTriggersAndTheMaterial) {
    const engine::Color tint{0.2f, 0.4f, 0.8f, 0.6f};
    game::Water* water = makeWater([&](game::Water& w) { w._Color = tint; });
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(water->simulating());
    // 20 edges need 21 nodes. Over a width of 10 they lie 0.5 apart, from -5 at index 0 to 5 at
    // index 20, and the height of 4 puts the top at 2 and the bottom at -2.
    ASSERT_EQ(water->_NodeXs.size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        EXPECT_NEAR(water->_NodeXs[i], -5 + 0.5f * static_cast<float>(i), 1e-5f) << i;
        EXPECT_FLOAT_EQ(water->_Tops[i], 2);
        EXPECT_FLOAT_EQ(water->_Bottoms[i], -2);
        EXPECT_FLOAT_EQ(water->_NodeYs[i], 2);
        EXPECT_FLOAT_EQ(water->_Velocities[i], 0);
    }
    EXPECT_EQ(water->_NodeCount, 21);
    EXPECT_FLOAT_EQ(water->_NodeSpacing, 0.5f);

    auto* holder = water->object().get<engine::MeshHolder>();
    ASSERT_TRUE(holder && holder->mesh);
    const engine::Mesh& mesh = *holder->mesh;
    EXPECT_EQ(mesh.name, "Water_" + std::to_string(water->instanceId()));
    // Each node has one vertex at the top and one at the bottom, so 21 nodes give 42.
    ASSERT_EQ(mesh.vertices().size(), 42u);
    ASSERT_EQ(mesh.uv().size(), 42u);
    for (const engine::Vec2& uv : mesh.uv()) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.x, 1);
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.y, 1);
    }
    const std::vector<int>& tris = mesh.getTriangles();
    // Each of the 20 edges is a quad made of two triangles, with three indices per triangle.
    ASSERT_EQ(tris.size(), 40u * 3);
    for (size_t t = 0; t < tris.size(); t += 3) {
        const engine::Vec3& a = mesh.vertices()[static_cast<size_t>(tris[t])];
        const engine::Vec3& b = mesh.vertices()[static_cast<size_t>(tris[t + 1])];
        const engine::Vec3& c = mesh.vertices()[static_cast<size_t>(tris[t + 2])];
        // The sign of the cross product gives the winding. For (0, 0), (0, 1), (1, 0) it is 0 * 0
        // - 1 * 1 = -1, which is clockwise; a positive value would mean that the triangle faces
        // the other way.
        float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0) << "triangle " << t / 3 << " is not clockwise";
    }

    int triggers = 0;
    for (engine::Transform* child : water->transform().children()) {
        if (child->object().name() != "Trigger") continue;
        ++triggers;
        EXPECT_NE(child->object().get<game::WaterDetector>(), nullptr);
        auto* box = child->object().get<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_FLOAT_EQ(child->localPosition().y, 2);
    }
    // One trigger for each edge, not for each node, so 20 and not 21.
    EXPECT_EQ(triggers, 20);

    auto* outline = water->object().get<engine::PolygonCollider>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isTrigger());
    runFrames(1);
    // The first two points lie 0.1 inside opposite corners, so the outline must span the full
    // rectangle; the third lies 0.2 above the surface and must be outside.
    EXPECT_TRUE(outline->overlapPoint({-4.9f, 1.9f}));
    EXPECT_TRUE(outline->overlapPoint({4.9f, -1.9f}));
    EXPECT_FALSE(outline->overlapPoint({0, 2.2f}));

    auto* renderer = water->object().get<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->material());
    EXPECT_EQ(renderer->material()->shader().name(), "Unlit/Transparent");
    ASSERT_TRUE(renderer->material()->mainTexture);
    const engine::Texture2D& texture = *renderer->material()->mainTexture;
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.format(), engine::TextureFormat::RGBA32);
    // The tint reaches the screen through this single pixel. Eight bits per channel round it in
    // steps of 1/255, about 0.004, so the comparison allows 0.01.
    engine::Color px = texture.getPixel(0, 0);
    EXPECT_NEAR(px.r, tint.r, 0.01f);
    EXPECT_NEAR(px.a, tint.a, 0.01f);
}

TEST_F(WaterBuilderTest, ARebuildDestroysTheOldTriggersAtOnce) {
    game::Water* water = makeWater();
    ASSERT_TRUE(water->simulating());
    water->_EdgeCount = 12;
    ASSERT_TRUE(game::WaterBuilder::Build(*water));
    // No frame runs between the rebuild and this count, so triggers queued for removal at the end
    // of the frame would still be found. The child count of 12 shows that the 20 old ones are
    // really gone.
    int triggers = 0;
    for (engine::Transform* child : water->transform().children())
        if (child->object().name() == "Trigger" && !child->object().destroyed()) ++triggers;
    EXPECT_EQ(triggers, 12);
    EXPECT_EQ(water->transform().childCount(), 12);
    EXPECT_EQ(water->_NodeCount, 13);
}

struct RefusalCase {
    const char* name;
    int edges;
    engine::Vec2 size;
    game::WaterShape shape;
    bool built;
    // Expected exactly once in each case, also when the water is built, since a replaced shape is
    // reported too.
    const char* log;
};

class WaterBuilderRefusalTest : public WaterWorld, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WaterBuilderRefusalTest, RefusesOrBuildsWithTheLogLine) {
    const RefusalCase& c = GetParam();
    game::Water* water = makeWater([&](game::Water& w) {
        w._EdgeCount = c.edges;
        w._Size = c.size;
        w._Shape = c.shape;
    });
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->simulating(), c.built);
    EXPECT_EQ(logCount(c.log), 1) << c.log;
    if (!c.built) {
        EXPECT_EQ(water->transform().childCount(), 0);
        // A splash on a refused water must do nothing. The node arrays may never have been filled,
        // so the check accepts an empty list as well as a first velocity still at 0.
        water->Splash(0, {0, -100});
        runFrames(3);
        EXPECT_TRUE(water->_Velocities.empty() || water->_Velocities[0] == 0);
    } else {
        EXPECT_EQ(water->_NodeXs.size(), static_cast<size_t>(c.edges) + 1);
    }
}

// The edge counts sit on either side of the limit: 10 edges make 11 nodes, one too few, while the
// 11 edges of the last case make 12, the least that is accepted. The NaN height has its own
// message because every ordered comparison with NaN is false, so a plain check against 0 may not
// catch it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterBuilderRefusalTest,
    ::testing::Values(
        RefusalCase{"TenEdges",
                    10,
                    {10, 4},
                    game::WaterShape::Rectangle,
                    false,
                    "water Lake: needs at least 12 evenly spaced nodes"},
        RefusalCase{
            "ZeroWidth", 20, {0, 4}, game::WaterShape::Rectangle, false, "water Lake: _Size must be above 0"},
        RefusalCase{"NaNHeight",
                    20,
                    {10, std::nanf("")},
                    game::WaterShape::Rectangle,
                    false,
                    "water Lake: a setting is not a number"},
        RefusalCase{"BottomEllipse",
                    11,
                    {10, 4},
                    game::WaterShape::BottomEllipse,
                    true,
                    "water Lake: shape BottomEllipse is built as Rectangle"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace watertest
