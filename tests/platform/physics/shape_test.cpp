/*
 * Checks how collider outlines become Box2D fixtures, from plain loops up to simulated contacts.
 * The first tests call the decomposition and cleaning functions directly on point lists; the later
 * ones add colliders to scene objects and run Physics::syncTransforms or whole steps before they
 * look at fixtures, bounds, warnings or trigger events. Tables of named cases drive much of it,
 * and the name is streamed into the failure message, so a broken row can be found without a
 * debugger.
 */
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/decomposition.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_cleaning.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

using ShapeTest = PhysicsTest;
using Path = std::vector<Vec2>;

// Signed: positive for a counter-clockwise loop and negative for a clockwise one, which lets a
// test check winding and size with one value.
float area(const Path& p) { return 0.5f * phys::signedArea2(p); }

// Vertices start at angle 0 and run counter-clockwise, since the angle grows with i. The first
// point is not repeated at the end, so the loop is closed implicitly.
Path regular(int n, float r, Vec2 c = {}) {
    Path p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * 3.14159265f * i / n;
        p.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return p;
}

TEST(Decomposition, PiecesAreConvexSmallAndCoverTheEvenOddRegion) {
    struct Case {
        const char* name;
        // Nesting decides what is solid, not winding: the hole and the island below wind the same
        // way as the box around them.
        std::vector<Path> loops;
        float area;
    };
    // Expected areas follow the even-odd rule. The box with a hole is 16 - 4 = 12, the L is 4 - 1
    // = 3 although it winds clockwise, and the twelve-gon of radius 1 is 12 / 2 * sin(30 degrees)
    // = 3.
    const Case cases[] = {
        {"square", {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, 4},
        {"clockwise L", {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}}, 3},
        {"box with hole", {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, 12},
        {"twelve-gon", {regular(12, 1)}, 3.0f},
        {"island in hole",
         {{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}},
          {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}},
          {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
         36 - 16 + 4},
    };
    for (const Case& c : cases) {
        phys::Decomposition d = phys::decompose(c.loops);
        EXPECT_FALSE(d.incomplete) << c.name;
        float sum = 0;
        for (auto& piece : d.pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            // Box2D polygons hold 8 vertices by default, so the twelve-gon has to come back as at
            // least two pieces.
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_GT(area(piece), 0) << c.name << " pieces are counter-clockwise";
            sum += area(piece);
        }
        // The sum catches overlapping pieces, which would count their shared area twice. The
        // sampling below cannot see that, because it accepts a point that lies in several pieces.
        EXPECT_NEAR(sum, c.area, 1e-3) << c.name;
        // Sample points: inside a piece exactly when the even-odd rule says so.
        for (float x = -2.95f; x < 3; x += 0.3f)
            for (float y = -2.95f; y < 3; y += 0.3f) {
                // Both coordinates take 20 values from -2.95 to about 2.75. None falls on a whole
                // number, where the edges of the square and box cases lie and the answer would
                // hang on rounding.
                bool inPiece = false;
                for (auto& piece : d.pieces) inPiece = inPiece || phys::loopContains(piece, {x, y});
                EXPECT_EQ(inPiece, phys::evenOddContains(c.loops, {x, y}))
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(Cleaning, DropsDuplicatesCollinearAndNonFinitePoints) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Path in;
        size_t kept;  // 0: the loop is dropped
    };
    // In the 0.004 case both outer points are 0.004 from the origin but about 0.0057 from each
    // other, and still no loop may survive. The first case also repeats its start point at the
    // end, so 7 points shrink to 4. The folded line walks back over its own points: they are not
    // collinear, yet they enclose nothing.
    const Case cases[] = {
        {"duplicates", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}}, 4},
        {"points 0.004 apart", {{0, 0}, {0.004f, 0}, {0, 0.004f}}, 0},
        {"collinear triangle", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"two-point loop", {{0, 0}, {1, 0}}, 0},
        {"collinear middle", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 4},
        {"NaN point", {{0, 0}, {nan, 1}, {1, 0}, {1, 1}, {0, 1}}, 4},
        {"folded line", {{0, 0}, {1, 0.5f}, {2, 0}, {3, 1}, {2, 0}, {1, 0.5f}}, 0},
    };
    for (const Case& c : cases) {
        // cleanLoop edits the loop in place, so it works on a copy of the const case.
        Path p = c.in;
        phys::CleanReport r;
        bool ok = phys::cleanLoop(p, r);
        EXPECT_EQ(ok, c.kept > 0) << c.name;
        // For a dropped loop this also demands an empty path, not just a false result.
        EXPECT_EQ(p.size(), c.kept) << c.name;
        EXPECT_TRUE(r.any()) << c.name;
    }
}

// Degenerate input never reaches Box2D (whose assertions abort): each case gives the expected fixtures
// and one log line per rebuild, on a static host (chains) and on a moving one (convex pieces).
TEST_F(ShapeTest, DegenerateShapesMakeNoFixtureAndOneLogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // Runs after the optional Body2D is added, so the collider is set up on the host it is
        // tested with.
        std::function<Collider*(SceneObject*)> add;
        // A lower bound, because one polygon may be split into several convex fixtures.
        int minFixtures;  // -1: none at all
        bool logs;
    };
    const Case cases[] = {
        {"duplicate points",
         [](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             p->setPaths({{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}});
             return p;
         },
         1, true},
        {"points 0.004 apart",
         [](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             p->setPaths({{{0, 0}, {0.004f, 0}, {0, 0.004f}}});
             return p;
         },
         -1, true},
        {"collinear triangle",
         [](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             p->setPaths({{{0, 0}, {1, 0}, {2, 0}}});
             return p;
         },
         -1, true},
        {"two-point loop",
         [](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             p->setPaths({{{0, 0}, {1, 0}}});
             return p;
         },
         -1, true},
        {"NaN points",
         [nan](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             // Without the NaN point a unit square is left, so a fixture is still expected,
             // together with the warning about the dropped point.
             p->setPaths({{{0, 0}, {nan, nan}, {1, 0}, {1, 1}, {0, 1}}});
             return p;
         },
         1, true},
        {"zero radius",
         [](SceneObject* o) {
             auto* c = o->add<CircleCollider>();
             c->setRadius(0);
             return c;
         },
         -1, true},
        {"negative box",
         [](SceneObject* o) {
             auto* b = o->add<BoxCollider>();
             b->setSize({-1, 1});
             return b;
         },
         -1, true},
        {"edge with close points",
         [](SceneObject* o) {
             auto* e = o->add<EdgeCollider>();
             e->setPoints({{0, 0}, {0.004f, 0}});
             return e;
         },
         -1, true},
        {"twelve-vertex convex polygon",
         [](SceneObject* o) {
             auto* p = o->add<PolygonCollider>();
             // More vertices than one Box2D polygon takes, but valid input: it has to be handled
             // without a warning.
             p->setPaths({regular(12, 1)});
             return p;
         },
         1, false},
    };
    for (bool moving : {false, true}) {
        for (const Case& c : cases) {
            // The object carries the case name because the warnings are counted by the text "on
            // '<name>'".
            SceneObject* o = make(c.name, {0, 0});
            if (moving) o->add<Body2D>()->setKind(BodyKind::Kinematic);
            Collider* col = c.add(o);
            // Cleared after the collider is set up, so the count below covers the rebuild done by
            // syncTransforms.
            h.clearLogs();
            Physics::syncTransforms();
            if (c.minFixtures < 0)
                EXPECT_EQ(col->fixtureCount(), 0) << c.name << " moving " << moving;
            else
                EXPECT_GE(col->fixtureCount(), c.minFixtures) << c.name << " moving " << moving;
            EXPECT_EQ(h.capture().count(log::Kind::Warning, std::string("on '") + c.name + "'"),
                      c.logs ? 1 : 0)
                << c.name << " moving " << moving;
            // Convex pieces on a moving host must respect the limit of 8 vertices, while a chain
            // on a static host may carry a longer outline.
            for (auto& outline : col->outlines())
                EXPECT_LE(outline.points.size(), moving ? 8u : 100u) << c.name;
            step();  // no log line per step
            EXPECT_EQ(h.capture().count(log::Kind::Warning, std::string("on '") + c.name + "'"),
                      c.logs ? 1 : 0)
                << c.name;
            // All cases share the origin and the names come back in the second pass, so each
            // object has to be gone before the next one is made.
            destroyNow(o);
        }
    }
}

// A circle cannot become an ellipse: with scales 0.5 and 0.25 the expected radius is 1 * 0.5, the
// larger factor. The box scales per axis, so size 2 x 2 under (2, 0.5) gives half extents 2 and
// 0.5.
TEST_F(ShapeTest, ShapesFollowScaleAndAZeroAxisMakesNoFixture) {
    SceneObject* o = make("Driver", {0, 0});
    auto* circle = o->add<CircleCollider>();
    circle->setRadius(1);
    o->transform().setLocalScale({0.5f, 0.25f, 1});
    Physics::syncTransforms();
    EXPECT_NEAR(circle->bounds().extents.x, 0.5f, 1e-4);
    auto* boxObj = make("Box", {5, 0});
    auto* box = boxObj->add<BoxCollider>();
    box->setSize({2, 2});
    boxObj->transform().setLocalScale({2, 0.5f, 1});
    Physics::syncTransforms();
    EXPECT_NEAR(box->bounds().extents.x, 2, 0.02);  // Box2D's polygon skin is 0.01
    EXPECT_NEAR(box->bounds().extents.y, 0.5f, 0.02);
    h.clearLogs();
    // A zero scale flattens the box to a line. The fixture it already had must go away, with a
    // single warning.
    boxObj->transform().setLocalScale({1, 0, 1});
    Physics::syncTransforms();
    EXPECT_EQ(box->fixtureCount(), 0);
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "zero axis"), 1);
}

struct RestCase {
    const char* name;
    std::function<void(SceneObject*)> build;
    Vec2 start;
    Vec2 gravity;
    // The height of the ball's centre at rest: the surface plus or minus the ball radius of 0.5.
    // In the box cavity the floor is at -5, which gives -4.5.
    float restY;
};

// Box2D chains collide on one side, so a wrong orientation would let the ball fall through.
// Polygon paths must hold from outside the solid whatever their winding, the cavity must hold from
// within, and an open edge must hold from above and below.
TEST(OneSidedChains, HoldBallsOnTheirSolidSide) {
    const RestCase cases[] = {
        {"clockwise ground path",
         [](SceneObject* o) {
             o->add<PolygonCollider>()->setPaths({{{-10, 0}, {10, 0}, {10, -2}, {-10, -2}}});
         },
         {0, 2},
         {0, -9.81f},
         0.5f},
        {"cavity of a box plus outline",
         [](SceneObject* o) {
             o->add<PolygonCollider>()->setPaths(
                 {{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}});
         },
         {0, 0},
         {0, -9.81f},
         -4.5f},
        {"edge from above",
         [](SceneObject* o) {
             o->add<EdgeCollider>()->setPoints({{-10, 0}, {0, 0.01f}, {10, 0}});
         },
         {0, 2},
         {0, -9.81f},
         0.5f},
        {"edge from below",
         [](SceneObject* o) {
             o->add<EdgeCollider>()->setPoints({{-10, 0}, {0, 0.01f}, {10, 0}});
         },
         {0, -2},
         {0, 9.81f},
         -0.5f},
        {"two-point edge from below",
         [](SceneObject* o) {
             o->add<EdgeCollider>()->setPoints({{-10, 0}, {10, 0}});
         },
         {0, -2},
         {0, 9.81f},
         -0.5f},
    };
    for (const RestCase& c : cases) {
        log::setEcho(false);
        Headless run;
        Physics::setGravity(c.gravity);
        SceneObject* g = make("Ground", {0, 0});
        c.build(g);
        Body2D* b = ball("Ball", c.start);
        // 150 frames of 0.02 make 3 s. The longest fall, 4.5 m in the cavity, takes about 0.96 s,
        // which leaves about 2 s to settle.
        run.runFrames(150, 0.02);
        EXPECT_NEAR(b->position().y, c.restY, 0.05) << c.name;
        log::setEcho(true);
    }
}

TEST_F(ShapeTest, LShapedTriggerIsSolidOnlyOutsideItsNotch) {
    Physics::setGravity({0, 0});
    SceneObject* l = make("L", {0, 0});
    l->add<Body2D>()->setKind(BodyKind::Kinematic);
    auto* poly = l->add<PolygonCollider>();
    poly->setPaths({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
    poly->setTrigger(true);
    Physics::syncTransforms();
    // An L is concave, so a single convex piece cannot represent it.
    EXPECT_GE(poly->fixtureCount(), 2);
    // The notch point is inside the bounding box of the L but outside its outline, so a test
    // against bounds or a convex hull would fail here.
    EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));
    EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
    EXPECT_EQ(Physics::overlapPoint({1.5f, 1.5f}), nullptr);
    // A small probe in the notch meets nothing; moved into the arm it enters once.
    Body2D* probe = ball("Probe", {1.5f, 1.5f}, 0.1f);
    auto* rec = l->add<Recorder>();
    step(2);
    EXPECT_EQ(rec->count(Phase::Enter), 0);
    // The arm spans x 0 to 1 and y 1 to 2. One Enter is expected however many pieces the probe
    // touches there.
    probe->setPosition({0.5f, 1.5f});
    step(2);
    EXPECT_EQ(rec->count(Phase::Enter), 1);
}

TEST_F(ShapeTest, ALargeConvexTriggerIsSplitButStaysOnePair) {
    Physics::setGravity({0, 0});
    SceneObject* zone = make("Zone", {0, 0});
    zone->add<Body2D>()->setKind(BodyKind::Kinematic);
    auto* poly = zone->add<PolygonCollider>();
    poly->setPaths({regular(20, 3)});
    poly->setTrigger(true);
    auto* rec = zone->add<Recorder>();
    // The sides of the 20-gon are about 2.96 from its centre, so this ball of radius 2.5 lies
    // wholly inside and overlaps several pieces at once.
    ball("Ball", {0, 0}, 2.5f);
    step(3);
    // A convex piece of 8 vertices covers 6 triangles and a 20-gon needs 18, hence at least 3
    // pieces.
    EXPECT_GE(poly->fixtureCount(), 3);
    for (auto& o : poly->outlines()) EXPECT_LE(o.points.size(), 8u);
    // One Enter and then one Stay per step: events are counted per pair of colliders, not per
    // fixture.
    EXPECT_EQ(rec->phases(), "E S S");
}

// Colliders whose shape does not change keep their fixtures: a moving body, and circles and boxes whose
// object is only scaled (a pulsing pickup), which are resized in place.
struct KeepCase {
    const char* name;
    std::function<Collider*()> build;
    // Called before each of the 20 steps, with frame counting from 1.
    std::function<void(Collider&, int frame)> change;
    Vec2 extents;  // of the collider's bounds after 20 frames; zero: not checked
};

class KeepFixtures : public PhysicsTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepFixtures, AcrossSteps) {
    const KeepCase& c = GetParam();
    ground(-10);
    Collider* collider = c.build();
    Physics::syncTransforms();
    // Taken after the first sync, so the initial builds are not counted and any later increase
    // means a fixture was rebuilt.
    const int64_t builds = phys::PhysicsWorld::get().fixtureBuilds();
    for (int f = 1; f <= 20; ++f) {
        c.change(*collider, f);
        step();
    }
    EXPECT_EQ(phys::PhysicsWorld::get().fixtureBuilds(), builds);
    EXPECT_EQ(collider->fixtureCount(), 1);
    if (c.extents != Vec2{}) {
        EXPECT_NEAR(collider->bounds().extents.x, c.extents.x, 0.02);  // Box2D's polygon skin is 0.01
        EXPECT_NEAR(collider->bounds().extents.y, c.extents.y, 0.02);
    }
}

// The scale is computed from the frame number and does not accumulate: frame 20 gives 1.2, so a
// circle of radius 1 ends at 1.2 and a 2 x 1 box at half extents 1.2 and 0.6.
void pulse(Collider& c, int frame) {
    float s = 1 + 0.01f * static_cast<float>(frame);
    c.object().transform().setLocalScale({s, s, 1});
}

const KeepCase kKeepCases[] = {
    {"falling_ball",
     [] {
         return ball("Ball", {0, 0})->object().get<Collider>();
     },
     [](Collider&, int) {},
     {}},
    {"ball_moved_by_its_transform",
     [] {
         return ball("Ball", {0, 0})->object().get<Collider>();
     },
     [](Collider& c, int f) {
         c.object().transform().setPosition({0.1f * static_cast<float>(f), 0, 0});
     },
     {}},
    {"scaled_static_circle_trigger",
     [] {
         auto* t = make("Pickup", {3, 0})->add<CircleCollider>();
         t->setRadius(1);
         t->setTrigger(true);
         return static_cast<Collider*>(t);
     },
     pulse,
     {1.2f, 1.2f}},
    {"scaled_box_on_a_body",
     [] {
         return box("Crate", {0, 0}, {2, 1})->object().get<Collider>();
     },
     pulse,
     {1.2f, 0.6f}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, KeepFixtures, ::testing::ValuesIn(kKeepCases),
                         [](const ::testing::TestParamInfo<KeepCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores here, which
                             // is why these case names have no spaces.
                             return std::string(i.param.name);
                         });

TEST_F(ShapeTest, AGrowingTriggerMeetsABallAndAGrowingBoxTurnsHarder) {
    Physics::setGravity({0, 0});
    auto* zone = make("Zone", {0, 0})->add<CircleCollider>();
    zone->setRadius(1);
    zone->setTrigger(true);
    auto* rec = zone->object().add<Recorder>();
    // The ball spans x 1.35 to 1.85: out of reach of the zone at radius 1, overlapped once the
    // zone grows to 1.5. It stays still, so the events can come only from the resize.
    Body2D* b = ball("Ball", {1.6f, 0}, 0.25f);
    Body2D* crate = box("Crate", {10, 0});
    Physics::syncTransforms();
    const float inertia = crate->simulatedMass().inertia;
    step(2);
    EXPECT_EQ(rec->count(Phase::Enter, "Ball"), 0);
    zone->object().transform().setLocalScale({1.5f, 1.5f, 1});
    crate->object().transform().setLocalScale({2, 2, 1});
    step(2);
    EXPECT_EQ(rec->count(Phase::Enter, "Ball"), 1);
    // Inertia goes with mass times size squared, so doubling the size at constant mass gives a
    // factor of 4. Resizing a fixture in place must therefore also refresh the body's mass data.
    EXPECT_NEAR(crate->simulatedMass().inertia, inertia * 4, inertia * 1e-3);  // same mass, twice the size
    zone->object().transform().setLocalScale({1, 1, 1});
    step(2);
    EXPECT_EQ(rec->count(Phase::Exit, "Ball"), 1);
    // A trigger reports contacts without pushing, so the ball must not have moved.
    EXPECT_NEAR(b->transform().position().x, 1.6f, 1e-4);
}

}  // namespace
}  // namespace physicstest
