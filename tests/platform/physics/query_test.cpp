/*
 * Tests the spatial queries: 2D rays, lines and points, and 3D rays that cross the planes of flat
 * colliders. Scenes are built from static colliders at known places, so expected hits follow from
 * simple geometry. Hit names are compared as ordered lists, which checks the sorting as well as
 * the selection. No test here advances the simulation, so the queries must see newly created and
 * moved colliders without a step.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using QueryTest = PhysicsTest;

SceneObject* staticBox(const std::string& name, Vec3 pos, int layer = 0, Vec2 size = {1, 1}) {
    SceneObject* o = createObject(name);
    o->transform().setPosition(pos);
    o->setLayer(layer);
    o->add<BoxCollider>()->setSize(size);
    return o;
}

TEST_F(QueryTest, RaysAndPointsTable) {
    staticBox("Near", {2, 0, 0});
    staticBox("Far", {5, 0, 0}, 10);
    SceneObject* zone = staticBox("Zone", {8, 0, 0});
    zone->get<BoxCollider>()->setTrigger(true);
    SceneObject* edge = createObject("Edge");
    // The ray along y = 0 meets the shared middle vertex of both segments, yet Edge must be
    // reported once.
    edge->add<EdgeCollider>()->setPoints({{11, -1}, {11, 0}, {11, 1}});
    SceneObject* holed = createObject("Holed");
    holed->transform().setPosition({0, 10, 0});
    // The second path cuts a hole in the first. Around the centre (0, 10), x = 0 is in the hole
    // and x = 1.5 in the solid ring between 1 and 2.
    holed->add<PolygonCollider>()->setPaths(
        {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});

    struct Case {
        const char* name;
        Vec2 origin, direction;
        float distance;
        LayerMask mask;
        std::vector<std::string> hits;
    };
    const LayerMask ground = Physics::layerMask({"Ground"});
    // The short ray shows that the direction's length does not scale the distance: with direction
    // (3, 0) and distance 2 it reaches Near at 1.5, but a reach of 6 would also include Far at
    // 4.5.
    const Case cases[] = {
        {"all along +x",
         {0, 0},
         {1, 0},
         Physics::kInfinity,
         LayerMask::everything(),
         {"Near", "Far", "Zone", "Edge"}},
        {"short ray", {0, 0}, {3, 0}, 2, LayerMask::everything(), {"Near"}},
        {"ground mask", {0, 0}, {1, 0}, Physics::kInfinity, ground, {"Far"}},
        {"no layers", {0, 0}, {1, 0}, Physics::kInfinity, LayerMask{}, {}},
        {"edge from behind", {20, 0}, {-1, 0}, 10, LayerMask::everything(), {"Edge"}},
        {"zero direction is a point query",
         {8, 0},
         {0, 0},
         Physics::kInfinity,
         LayerMask::everything(),
         {"Zone"}},
        {"point in the hole", {0, 10}, {0, 0}, 0, LayerMask::everything(), {}},
        {"point in the solid ring", {1.5f, 10}, {0, 0}, 0, LayerMask::everything(), {"Holed"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const RayHit& hit : Physics::raycastAll(c.origin, c.direction, c.distance, c.mask))
            names.push_back(hit.object->name());
        EXPECT_EQ(names, c.hits) << c.name;
    }
    auto first = Physics::raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first.has_value());
    // Near is centred at x = 2 with half width 0.5, so its left face is at 1.5 and the normal
    // points back at the origin.
    EXPECT_NEAR(first->distance, 1.5f, 1e-3);
    EXPECT_NEAR(first->point.x, 1.5f, 1e-3);
    EXPECT_TRUE(approxEqual(first->normal, {-1, 0}, 1e-4f));

    auto line = Physics::linecast({5, 5}, {5, -5}, ground);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->object->name(), "Far");
    EXPECT_NEAR(line->point.y, 0.5f, 1e-3);
    EXPECT_EQ(Physics::layerNumber("Nope"), -1);
    EXPECT_EQ(Physics::layerMask({"Nope"}), LayerMask{});

    // The setting affects later queries straight away: the Zone trigger vanishes from the point
    // query and returns when it is switched back.
    Physics::setQueriesSeeTriggers(false);
    EXPECT_EQ(Physics::overlapPoint({8, 0}), nullptr);
    Physics::setQueriesSeeTriggers(true);
    EXPECT_EQ(Physics::overlapPoint({8, 0}), zone->get<BoxCollider>());
}

TEST_F(QueryTest, QueriesSeeTeleportsAtOnce) {
    SceneObject* o = staticBox("Crate", {0, 0, 0});
    Body2D* b = box("Ball", {0, 5});
    // No step runs between the move and the queries, so the old place must already be empty and
    // the new one occupied.
    o->transform().setPosition({20, 0, 0});
    EXPECT_EQ(Physics::overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics::overlapPoint({20, 0}), o->get<BoxCollider>());
    b->object().transform().setPosition({-7, 3, 0});
    auto hit = Physics::raycast({-7, 10}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, b);
}

TEST_F(QueryTest, Ray3DHitsMeetEachColliderInItsOwnPlaneInOrder) {
    // Created out of depth order, so the expected Front, Middle, Back can only come from sorting
    // along the ray.
    staticBox("Back", {0, 0, 5}, 5, {4, 4});
    staticBox("Front", {0, 0, 1}, 5, {4, 4});
    staticBox("Middle", {1, 0, 3}, 5, {4, 4});
    staticBox("Aside", {10, 0, 2}, 5);
    Ray ray({0.5f, 0, -10}, {0, 0, 1});
    std::vector<std::string> names;
    for (const RayHit3D& hit : Physics::ray3DHits(ray)) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Middle", "Back"}));
    auto first = Physics::ray3DHit(ray, 12);
    ASSERT_TRUE(first.has_value());
    // From z = -10 to the plane at z = 1 is 11 units, within the limit of 12. A limit of 5 ends at
    // z = -5, before any plane.
    EXPECT_NEAR(first->distance, 11, 1e-4);
    EXPECT_EQ(Physics::ray3DHits(ray, 5).size(), 0u);
    // A slanted ray meets each plane at a different x.
    Ray slanted({-2.5f, 0, 0}, {1, 0, 1});
    // Here x is z - 2.5. Front is crossed at -1.5 and Middle at 0.5, both inside, but Back at 2.5
    // lies beyond its edge at 2, and Aside at -0.5 is far from its box.
    names.clear();
    for (const RayHit3D& hit : Physics::ray3DHits(slanted)) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Middle"}));
}

}  // namespace
}  // namespace physicstest
