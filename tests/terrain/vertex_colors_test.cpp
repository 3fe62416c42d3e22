/*
 * Tests how terrain vertices get their colours: a solid colour, a gradient by angle or by distance
 * from the path, or colours carried over a rebuild. For the last, a snapshot stores positions with
 * colours in a searchable tree, and new vertices take the colour of the nearest stored point. The
 * gradient tests put a small known mesh into the holder and colour it directly, without a build,
 * so expected values can be worked out by hand.
 */
#include "terrain/VertexColorSnapshot.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

using engine::Color;
using game::VertexColorKind;
using game::VertexColorSnapshot;

// Black at t = 0 to white at t = 1: the red channel reads back t.
game::OptionalGradient ramp() {
    game::OptionalGradient g;
    g.present = true;
    g.gradient = engine::Gradient({{Color::black(), 0}, {Color::white(), 1}}, {});
    return g;
}

// A flat 4 x 2 mesh of its corners and edge midpoints, centred on (2, 1).
std::shared_ptr<engine::Mesh> plate() {
    auto m = engine::Mesh::create("plate");
    m->setVertices({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}});
    // The angled gradient is measured from the centre and size of the bounds, so they must match
    // the new vertices.
    m->recalculateBounds();
    return m;
}

TEST_F(TerrainTest, SolidAndGradientColours) {
    auto* t = makeTerrain({{0, 0}, {4, 0}});
    t->GetMeshFilter()->mesh = plate();
    const auto& mesh = *t->GetMesh();

    t->vertexColor = {1, 0, 0, 1};
    t->ApplyVertexColors();
    ASSERT_EQ(mesh.colors().size(), 5u);
    for (auto& c : mesh.colors()) EXPECT_EQ(c, (Color{1, 0, 0, 1}));

    t->vertexColorType = VertexColorKind::Gradient;
    t->vertexGradient = ramp();
    // The position along the angle is taken from the centre, divided by the bounds' diagonal and
    // shifted by 0.5. The diagonal is sqrt(16 + 4) = 4.472. At 90 degrees vertex 0 lies 1 below
    // the centre: 0.5 - 1 / 4.472 = 0.2764. At 0 degrees it lies 2 to the left: 0.5 - 2 / 4.472 =
    // 0.0528.
    struct Case {
        float angle;
        int vertex;
        float t;
    } cases[] = {{90, 0, 0.2764f}, {90, 2, 0.2764f}, {90, 3, 0.7236f},
                 {0, 0, 0.0528f},  {0, 1, 0.5f},     {0, 2, 0.9472f}};
    for (auto& c : cases) {
        t->vertexGradientAngle = c.angle;
        t->ApplyVertexColors();
        EXPECT_NEAR(mesh.colors()[static_cast<size_t>(c.vertex)].r, c.t, 1e-3) << c.angle << " " << c.vertex;
    }
}

TEST_F(TerrainTest, DistanceGradientAndMissingGradient) {
    engine::log::Capture logs;
    auto* t = makeTerrain({{0, 0}, {4, 0}});
    t->GetMeshFilter()->mesh = plate();
    t->vertexColorType = VertexColorKind::DistanceGradient;
    // No gradient has been set, so this call logs an error.
    t->ApplyVertexColors();
    EXPECT_EQ(logs.count(engine::log::Kind::Error,
                         "Gradient hasn't been created! Can't use a vertexColorType of "
                         "gradient unless vertexGradient has been initialized!"),
              1);
    t->vertexGradient = ramp();
    t->vertexGradientDistance = 4;
    t->ApplyVertexColors();
    EXPECT_NEAR(t->GetMesh()->colors()[0].r, 0, 1e-6);
    // Vertex 3 is 2 units above the path, and 2 / 4 gives the middle of the ramp.
    EXPECT_NEAR(t->GetMesh()->colors()[3].r, 0.5f, 1e-6);
    // A zero distance turns the ramp into a hard step: points on the path get the start colour and
    // points off it the end colour, with no 0/0.
    t->vertexGradientDistance = 0;
    t->ApplyVertexColors();
    EXPECT_EQ(t->GetMesh()->colors()[1].r, 0);
    EXPECT_EQ(t->GetMesh()->colors()[3].r, 1);
}

TEST_F(TerrainTest, PreservedColoursSurviveAPointMove) {
    engine::log::Capture logs;
    auto* t = built({{0, 0}, {3, 0}, {6, 0}, {10, 3}}, false, FillKind::None);
    auto mesh = t->GetMesh();
    // Paint by position, so vertices that share a position share a colour.
    std::vector<Color> painted;
    for (auto& v : mesh->vertices()) painted.push_back({v.x / 100, (v.y + 10) / 100, v.z + 0.5f, 1});
    mesh->setColors(painted);
    // Copied because the rebuild writes into the same mesh.
    std::vector<Vec3> before = mesh->vertices();
    t->vertexColorType = VertexColorKind::PreserveVertColor;
    // Same length and direction class, so the first edge's vertices stay where they were.
    t->GetPath()->pathVerts[3] = {10, -3};
    // Building with false saves the painted colours before the geometry is replaced and puts them
    // back afterwards.
    t->Build(false);
    ASSERT_TRUE(t->colorSnapshot());
    const auto& after = mesh->vertices();
    int kept = 0;
    for (size_t i = 0; i < after.size(); ++i)
        for (size_t j = 0; j < before.size(); ++j)
            if (after[i] == before[j]) {
                EXPECT_EQ(mesh->colors()[i], painted[j]) << i;
                ++kept;
                break;
            }
    // Guards against a pass in which hardly any vertex matched and nothing was compared.
    EXPECT_GT(kept, 20);
    t->Build(true);
    EXPECT_FALSE(t->colorSnapshot());
    t->ClearColorSnapshot();
    // With no snapshot to restore from, the error is logged and the mesh ends up without colours.
    t->ApplyVertexColors();
    EXPECT_EQ(logs.count(engine::log::Kind::Error,
                         "Color save point wasn't marked! Can't restore previous colors!"),
              1);
    EXPECT_TRUE(mesh->colors().empty());
}

TEST(VertexColorSnapshot, NearestAlwaysConsidersTheNodeItself) {
    Vec3 pos[] = {{1, 0, 0}, {0, 0, 0}};
    Color col[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    VertexColorSnapshot s(pos, col, nullptr, true, false, false);
    // The test depends on this point being the root. The query at x = 2 lies on the side where the
    // root has no child, so the root itself must be compared as a candidate.
    ASSERT_EQ(s.nodes()[static_cast<size_t>(s.root())].point.position, (Vec3{1, 0, 0}));
    EXPECT_EQ(s.GetNearest({2, 0, 0}).position, (Vec3{1, 0, 0}));
    EXPECT_EQ(s.GetNearest({-1, 0, 0}).color, (Color{0, 1, 0, 1}));
}

TEST(VertexColorSnapshot, OnePointAnswersEverythingAndBadCountsLog) {
    engine::log::setEcho(false);
    engine::log::Capture logs;
    // The cast picks the mesh overload. A null mesh yields a single white point at the origin, so
    // lookups still have an answer.
    VertexColorSnapshot none(static_cast<const engine::Mesh*>(nullptr));
    EXPECT_EQ(none.GetNearest({5, 5, 5}).color, Color::white());
    EXPECT_EQ(none.GetNearest({-5, 0, 1}).position, Vec3{});
    Vec3 pos[] = {{0, 0, 0}, {1, 1, 1}};
    Color col[] = {{0, 0, 1, 1}};
    VertexColorSnapshot uneven(pos, col);
    // Two positions with one colour are cut to the shorter length and logged.
    EXPECT_EQ(uneven.nodes().size(), 1u);
    std::vector<Color> out(5);
    uneven.GetColors(pos, out);
    // The output is resized from 5 to the number of positions, which logs the second error.
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(logs.count(engine::log::Kind::Error, "Arguments must be the same length!"), 2);
    Color two[] = {col[0], col[0]};
    VertexColorSnapshot noAxis(pos, two, nullptr, false, false, false);
    // Switching off all three axes would leave nothing to search by, so all of them are used.
    EXPECT_EQ(noAxis.axes().axes, (std::vector<int>{0, 1, 2}));
}

TEST(VertexColorSnapshot, MatchesBruteForceOnAGrid) {
    std::vector<Vec3> pos;
    std::vector<Color> col;
    for (int i = 0; i < 200; ++i) {
        // The remainders by 23, 17 and 3 repeat together only after 1173 steps, so the 200
        // positions are distinct.
        pos.push_back({static_cast<float>((i * 37) % 23), static_cast<float>((i * 11) % 17),
                       static_cast<float>(i % 3)});
        col.push_back({static_cast<float>(i), 0, 0, 1});
    }
    VertexColorSnapshot s(pos, col);
    for (int q = 0; q < 100; ++q) {
        // Some queries fall outside the grid, such as x = -1.3 or y = 18.4, to cover searches from
        // beyond the stored points.
        Vec3 p{static_cast<float>(q % 25) - 1.3f, static_cast<float>(q % 19) + 0.4f, 0.7f};
        float best = 1e30f;
        for (auto& v : pos) best = std::min(best, (v - p).sqrLength());
        // Distances are compared, not positions, because two stored points may be equally near.
        EXPECT_FLOAT_EQ((s.GetNearest(p).position - p).sqrLength(), best) << q;
    }
}

}  // namespace
}  // namespace terraintest
