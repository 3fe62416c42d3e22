/*
 * Runs built terrains through the physics simulation to show that their colliders match the drawn
 * shape. A test takes a terrain from ground(), sets what it needs, calls finish() to build it,
 * drops balls and steps the world at 1/50 s. Resting heights are judged by ball centres, which
 * settle half a unit from the surface they touch.
 */
#include <cmath>

#include "bench/terrain/terrain_inputs.h"
#include "platform/physics/body2d.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_collider.h"
#include "terrain_fixture.h"

namespace terraintest {
namespace {

// Counts overlaps beginning and ending; other phases are ignored, so a ball that stays inside adds
// nothing after its first Enter.
class OverlapCounter : public engine::ComponentT<OverlapCounter> {
   public:
    int enters = 0, exits = 0;
    void onOverlap(engine::Phase p, engine::Collider&) override {
        if (p == engine::Phase::Enter) ++enters;
        if (p == engine::Phase::Exit) ++exits;
    }
};

engine::Body2D* ball(Vec2 at, float gravityScale = 1) {
    engine::SceneObject* o = engine::createObject("Ball");
    o->transform().setPosition({at.x, at.y, 0});
    auto* body = o->add<engine::Body2D>();
    body->setGravityScale(gravityScale);
    o->add<engine::CircleCollider>();
    return body;
}

class TerrainPhysicsTest : public TerrainTest {
   protected:
    // Turns colliders back on, since makeTerrain switches them off. No material is set yet, which
    // leaves callers free to change fields such as fillY or isTrigger before finish() builds.
    game::Tarn2DT_PathTerrain* ground(const Points& path, bool closed, FillKind fill) {
        auto* t = makeTerrain(path, closed, fill, "Ground");
        t->object().setLayer(10);
        t->createCollider = true;
        return t;
    }
    void finish(game::Tarn2DT_PathTerrain* t) {
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(atlasMaterial()));
    }
};

TEST_F(TerrainPhysicsTest, WheelRestsOnASkirt) {
    auto* t = ground({{-10, 0}, {-3, 0}, {3, 0}, {10, 0}}, false, FillKind::Skirt);
    t->fillY = -5;
    finish(t);
    engine::Body2D* wheel = ball({0, 3});
    h().runFor(3, 1.0 / 50);
    EXPECT_NEAR(wheel->position().y, 0.5f, 0.06f);
    EXPECT_LT(wheel->velocity().length(), 0.05f);
}

TEST_F(TerrainPhysicsTest, CaveHoldsABallBetweenFloorAndCeiling) {
    auto* t = ground({{-10, 4}, {10, 4}, {10, -4}, {-10, -4}}, true, FillKind::InvertedClosed);
    finish(t);
    auto* poly = t->object().get<engine::PolygonCollider>();
    ASSERT_TRUE(poly);
    h().runFrames(1, 1.0 / 50);                 // the shape is rebuilt at the next step
    EXPECT_TRUE(poly->overlapPoint({0, 6}));    // in the rock around the hollow
    EXPECT_FALSE(poly->overlapPoint({0, 0}));   // in the hollow
    EXPECT_FALSE(poly->overlapPoint({0, 30}));  // beyond the box
    engine::Body2D* resting = ball({-4, 0});
    engine::Body2D* thrown = ball({4, 0});
    // At 40 units per second the ball covers 0.8 units a step, a hard test for the ceiling at y =
    // 4.
    thrown->setVelocity({0, 40});
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        h().runFrames(1, 1.0 / 50);
        highest = std::max(highest, thrown->position().y);
    }
    EXPECT_NEAR(resting->position().y, -3.5f, 0.06f);
    // Touching the ceiling puts the centre at 3.5, so 3.6 allows slight overlap; the lower bound
    // proves that the ball really got there.
    EXPECT_LE(highest, 3.6f);
    EXPECT_GT(highest, 3.0f);
}

TEST_F(TerrainPhysicsTest, TriggerTerrainReportsABallInside) {
    auto* t = ground({{0, 0}, {4, 0}, {4, -4}, {0, -4}}, true, FillKind::Closed);
    t->isTrigger = true;
    finish(t);
    auto* poly = t->object().get<engine::PolygonCollider>();
    ASSERT_TRUE(poly->isTrigger());
    h().runFrames(1, 1.0 / 50);
    EXPECT_TRUE(poly->overlapPoint({2, -2}));
    EXPECT_FALSE(poly->overlapPoint({5, -2}));
    // Without gravity the ball stays at the centre, 2 units from the sides. The single Enter
    // therefore shows that the area counts, not just the outline.
    engine::Body2D* inside = ball({2, -2}, 0);
    auto* counter = inside->object().add<OverlapCounter>();
    h().runFrames(5, 1.0 / 50);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
}

TEST_F(TerrainPhysicsTest, EdgeLineHoldsFromAboveAndBelow) {
    auto* t = ground({{-5, 0}, {0, 0.01f}, {5, 0}}, false, FillKind::None);
    t->useEdgeCollider = true;
    finish(t);
    ASSERT_EQ(t->object().getAll<engine::EdgeCollider>().size(), 1u);
    engine::Body2D* above = ball({-2, 2});
    // Negative gravity scale makes this ball rise against the underside of the line.
    engine::Body2D* below = ball({2, -2}, -1);
    h().runFor(3, 1.0 / 50);
    // At x = -2 and x = 2 the line is only 0.006 high, well inside the tolerance.
    EXPECT_NEAR(above->position().y, 0.5f, 0.06f);
    EXPECT_NEAR(below->position().y, -0.5f, 0.06f);
}

TEST_F(TerrainPhysicsTest, CorpusBuildsAndSimulatesWithoutAbort) {
    engine::log::Capture logs;
    for (const terrainbench::CorpusCase& c : terrainbench::corpus()) {
        auto* t = ground(c.points, c.closed, c.fill);
        // Tweaks and the emptied Top body must come before SetMaterial, because that call builds
        // the mesh and collider.
        if (c.tweak) c.tweak(*t);
        auto material = atlasMaterial();
        if (c.emptyBody) material->descriptors[0].body.rects().clear();
        t->SetMaterial(engine::AssetRef<game::Tarn2DT_Material>(material));
        engine::Rect r = game::Tarn2D_Path::GetBounds(c.points);
        // GetBounds puts y at the top edge, so the ball starts 2 units above the highest point.
        ball({r.x + r.width / 2, r.y + 2});
        h().runFrames(5, 1.0 / 50);
        auto mesh = t->GetMesh();
        if (mesh) {
            for (auto& v : mesh->vertices()) ASSERT_TRUE(engine::isFinite(v)) << c.name;
        }
        // The terrain is removed so that the next case does not collide with it.
        engine::destroyNow(&t->object());
    }
}

}  // namespace
}  // namespace terraintest
