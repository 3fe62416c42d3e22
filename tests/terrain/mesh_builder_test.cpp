/*
 * Checks the mesh builder from the layout of its index list up to what it writes into an engine
 * mesh. Vertices go in first, because faces name the indices that AddVertex hands out; Extrude or
 * RemoveFaces then rework the list. Triangle orders are compared exactly, so a change of winding
 * fails even when the same corners are covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/log.h"
#include "terrain/Tarn2DT_MeshBuilder.h"

namespace {

using engine::Vec3;
using game::Tarn2DT_MeshBuilder;

TEST(MeshBuilder, QuadOrderAndIndexCopies) {
    Tarn2DT_MeshBuilder b;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.AddVertex(static_cast<float>(i), 0, 0, 0, 0), i);
    b.AddFace(0, 1, 2, 3);
    // A quad (a, b, c, d) is stored as the triangles (c, b, a) and (d, c, a), sharing the diagonal
    // a-c.
    EXPECT_EQ(b.GetIndices(0), (std::vector<int>{2, 1, 0, 3, 2, 0}));
    b.AddFace(0, 1, 2, 3);
    b.AddFace(0, 1, 2, 3);
    EXPECT_EQ(b.GetIndices(0).size(), 18u);
    b.AddFace(0, 1, 2);
    b.AddFace(0, 1, 2);
    EXPECT_EQ(b.GetIndices(0).size(), 24u);
    // The argument is a start offset into the 24 indices, so starting at the end gives an empty
    // list.
    EXPECT_EQ(b.GetIndices(24).size(), 0u);
    EXPECT_EQ(b.GetIndices(12).size(), 12u);
}

TEST(MeshBuilder, ExtrudeMakesWallsAndClosesTheRing) {
    Tarn2DT_MeshBuilder b;
    Vec3 ring[] = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}};
    for (auto& p : ring) b.AddVertex(p);
    b.Extrude(4, false);
    EXPECT_EQ(b.VertCount(), 8);
    EXPECT_EQ(b.uvs().size(), 8u);
    ASSERT_EQ(b.indices().size(), 24u);
    // The depth of 4 is split around z = 0: the original ring moves to -2 and its copy, indices 4
    // to 7, to +2.
    EXPECT_EQ(b.GetVertex(0).z, -2);
    EXPECT_EQ(b.GetVertex(4).z, 2);
    // The closing quad (0, 4, 7, 3) as (7, 4, 0) and (3, 7, 0).
    EXPECT_EQ(b.GetIndices(18), (std::vector<int>{7, 4, 0, 3, 7, 0}));
    Tarn2DT_MeshBuilder inv;
    for (auto& p : ring) inv.AddVertex(p);
    inv.AddFace(0, 1, 2);
    inv.AddUV2();
    inv.Extrude(2, true);
    std::vector<int> firstWall = inv.GetIndices(3);
    firstWall.resize(9);
    // The face (0, 1, 2) comes back on the copied ring as (6, 5, 4), wound the other way; the
    // first wall, quad (0, 4, 5, 1), follows it.
    EXPECT_EQ(firstWall, (std::vector<int>{6, 5, 4, 5, 4, 0, 1, 5, 0}));
    EXPECT_EQ(inv.GetIndices(static_cast<int>(inv.indices().size()) - 6),
              (std::vector<int>{4, 7, 3, 0, 4, 3}));
}

TEST(MeshBuilder, RemoveFacesByAngle) {
    Tarn2DT_MeshBuilder b;
    // A triangle facing straight up (+y) and one leaning 50 degrees away from up.
    b.AddVertex(Vec3{0, 0, 0});
    b.AddVertex(Vec3{0, 0, 1});
    b.AddVertex(Vec3{1, 0, 0});
    b.AddFace(0, 1, 2);
    float a = 50 * 3.14159265f / 180;
    b.AddVertex(Vec3{0, 0, 0});
    b.AddVertex(Vec3{0, 0, 1});
    b.AddVertex(Vec3{std::cos(a), -std::sin(a), 0});
    b.AddFace(3, 4, 5);
    b.AddFace(0, 1, 2);
    // Faces within 45 degrees of the given direction go. The leaning one sits between two upward
    // ones, so removal has to work at both ends of the list.
    b.RemoveFaces({0, 1, 0}, 45);
    EXPECT_EQ(b.indices(), (std::vector<int>{3, 4, 5}));
}

TEST(MeshBuilder, WriteToMeshTangentsOnlyWhenAsked) {
    Tarn2DT_MeshBuilder b;
    b.AddVertex(0, 0, 0, 0, 0);
    b.AddVertex(1, 0, 0, 1, 0);
    b.AddVertex(0, 1, 0, 0, 1);
    b.AddVertex(2, 0, 0, 0, 0);  // a triangle without UV area gets no tangent contribution
    b.AddFace(0, 2, 1);
    b.AddFace(1, 3, 3);
    engine::Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}});
    // Stale tangents are planted so that writing without tangents must clear them, not just leave
    // them alone.
    m.setTangents(std::vector<engine::Vec4>(4, {1, 0, 0, 1}));
    b.WriteToMesh(m, false);
    EXPECT_TRUE(m.tangents().empty());
    EXPECT_EQ(m.normals().size(), 4u);
    EXPECT_EQ(m.getTriangles(0).size(), 6u);
    b.WriteToMesh(m, true);
    ASSERT_EQ(m.tangents().size(), 4u);
    EXPECT_NEAR(m.tangents()[0].x, 1, 1e-5);
    for (auto& t : m.tangents()) EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.w));
}

TEST(MeshBuilder, CheckValuesLogsBadComponents) {
    engine::log::setEcho(false);
    engine::log::Capture logs;
    Tarn2DT_MeshBuilder b;
    b.AddVertex(0, 0, 0, 0, 0);
    b.AddVertex(NAN, 0, INFINITY, 0, NAN);
    // NaN in x, infinity in z and NaN in the last UV component count separately, with one log
    // entry each.
    EXPECT_EQ(b.CheckValues(), 3);
    EXPECT_EQ(logs.count(engine::log::Kind::Error, "vertex 1"), 3);
    b.Clear();
    EXPECT_EQ(b.CheckValues(), 0);
}

}  // namespace
